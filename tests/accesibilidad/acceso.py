#!/usr/bin/env python3
"""The access screen as a screen reader meets it, through the accessibility bus.

Run under Xvfb and a private session bus (see CMakeLists.txt). Starts the stand-in
service and Quira against it, then: the failure notice of a refused sign-in is
announced (it takes the focus, named by its text); the terms' links are links a
keyboard reaches; the sign-up button says it is disabled until the terms are
accepted. Exits 0 when all hold."""

import sys

import pyatspi

# The helpers live in comun.py, taken whole: a script that takes them from here goes on working.
from comun import *  # noqa: F401,F403


def main():
    with quira_en_el_bus("quira-a11y-") as app:
        if app is None:
            return 1

        entrar = girar(ESPERA, lambda: buscar(app, con_nombre(pyatspi.ROLE_PUSH_BUTTON, "Inicia sesión", True)))
        comprobar(entrar is not None, "la bienvenida ofrece iniciar sesión")
        if entrar is None:
            return 1
        pulsar(entrar)

        usuario = girar(ESPERA, lambda: buscar(app, con_nombre(pyatspi.ROLE_TEXT, "Correo o usuario")))
        clave = buscar(app, lambda o: o.getRole() in (pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_TEXT)
                       and o.name == "Contraseña" and mostrado(o))
        comprobar(usuario is not None and clave is not None, "los campos de la entrada")
        if usuario is None or clave is None:
            return 1
        comprobar(girar(ESPERA, lambda: usuario.getState().contains(pyatspi.STATE_FOCUSED)) is not None,
                  "el primer campo toma el foco")

        # A refused sign-in: the notice must reach the screen reader.
        enfocados = []
        pyatspi.Registry.registerEventListener(
            lambda e: enfocados.append((e.source.name, e.source.getRole())) if e.detail1 else None,
            "object:state-changed:focused")
        escribir(usuario, "nadie@correo.ec")
        escribir(clave, "equivocada")
        # The tab above the card has the same name: the form's button comes after it.
        app.clear_cache()
        pulsar(pyatspi.findAllDescendants(app, con_nombre(pyatspi.ROLE_PUSH_BUTTON, "Iniciar sesión"))[-1])
        aviso = "El usuario o la contraseña no son correctos."
        comprobar(girar(ESPERA, lambda: any(n == aviso for n, _ in enfocados)) is not None,
                  "el aviso de fallo se anuncia (toma el foco con su texto)")
        comprobar(any(n == aviso and r == pyatspi.ROLE_ALERT for n, r in enfocados), "el aviso es una alerta")

        # The sign-up form: its links and its held button.
        pulsar(girar(ESPERA, lambda: buscar(app, con_nombre(pyatspi.ROLE_PUSH_BUTTON, "Crear cuenta"))))
        for nombre in ("Términos", "Política de Privacidad"):
            enlace = girar(ESPERA, lambda: buscar(app, con_nombre(pyatspi.ROLE_LINK, nombre)))
            comprobar(enlace is not None and enlace.getState().contains(pyatspi.STATE_FOCUSABLE),
                      f"«{nombre}» es un enlace que el teclado alcanza")
        crear = girar(ESPERA, lambda: buscar(app, con_nombre(pyatspi.ROLE_PUSH_BUTTON, "Crear cuenta gratis")))
        comprobar(crear is not None and not crear.getState().contains(pyatspi.STATE_ENABLED),
                  "«Crear cuenta gratis» se dice desactivado sin los términos")
        return 1 if fallas else 0


if __name__ == "__main__":
    sys.exit(main())
