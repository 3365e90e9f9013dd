#!/usr/bin/env python3
"""From the welcome screen to an open case record by keyboard alone.

Run under Xvfb and a private session bus (see CMakeLists.txt), with the helpers of
acceso.py. Tab and Space reach "Inicia sesión"; the account and its password are
typed key by key and Return signs in. The home screen's question box then has the
focus. The case search tab, opened from the bar with Space, puts the focus in its
search box: the words typed go there and Return searches. Tab goes on from the box
to the favourites chip and then to a case, and a case row opened with Return shows
its record. Exits 0 when all hold."""

import ctypes
import re
import sys

import pyatspi

from comun import (ESPACIO, ESPERA, RETORNO, Foco, buscar, comprobar, con_nombre, fallas, girar, mostrado,
                   quira_en_el_bus, teclear)

CASO = re.compile(r"\d{5}-\d{4}-\d{5}")


_x11 = None


def escribir_con_teclas(texto):
    """Types `texto` key by key, with Shift where the keyboard needs it."""
    global _x11
    if _x11 is None:
        x = ctypes.cdll.LoadLibrary("libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.XKeycodeToKeysym.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int]
        x.XKeycodeToKeysym.restype = ctypes.c_ulong
        _x11 = (x, x.XOpenDisplay(None))
    x, pantalla = _x11
    for letra in texto:
        simbolo = ord(letra)  # Latin-1 characters are their own keysyms
        codigo = x.XKeysymToKeycode(pantalla, simbolo)
        teclear(simbolo, con_mayusculas=x.XKeycodeToKeysym(pantalla, codigo, 0) != simbolo)


def enfocado(app, rol, nombre):
    """The shown object of that role and name, once it has the focus; None when it never does."""
    def hecho():
        o = buscar(app, con_nombre(rol, nombre))
        try:
            return o if o is not None and o.getState().contains(pyatspi.STATE_FOCUSED) else None
        except Exception:
            return None
    return girar(ESPERA, hecho)


def texto_de(o):
    try:
        t = o.queryText()
        return t.getText(0, t.characterCount)
    except Exception:
        return None


def main():
    with quira_en_el_bus("quira-a11y-teclado-") as app:
        if app is None:
            return 1
        foco = Foco()
        girar(ESPERA, lambda: buscar(app, con_nombre(pyatspi.ROLE_PUSH_BUTTON, "Inicia sesión", True)))
        entrar = foco.hasta(lambda p: "Inicia sesión" in p[0] and p[1] == pyatspi.ROLE_PUSH_BUTTON)
        comprobar(entrar is not None, "el tabulador alcanza «Inicia sesión»")
        if entrar is None:
            return 1
        teclear(ESPACIO)

        usuario = enfocado(app, pyatspi.ROLE_TEXT, "Correo o usuario")
        comprobar(usuario is not None, "el correo toma el foco")
        if usuario is None:
            return 1
        escribir_con_teclas("maria.salazar@salazarasociados.ec")
        clave = foco.hasta(lambda p: p[0] == "Contraseña")
        comprobar(clave is not None, "el tabulador pasa a la contraseña")
        escribir_con_teclas("Quito-2024")
        teclear(RETORNO)

        comprobar(enfocado(app, pyatspi.ROLE_TEXT, "Nueva consulta a Quira…") is not None,
                  "tras entrar, la consulta del inicio tiene el foco")

        pestana = foco.hasta(lambda p: p[0] == "Compendio" and p[1] in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_PAGE_TAB))
        comprobar(pestana is not None, "el tabulador alcanza la pestaña «Compendio»")
        if pestana is None:
            return 1
        teclear(ESPACIO)
        caja = enfocado(app, pyatspi.ROLE_TEXT, "Busque en los fallos…")
        comprobar(caja is not None, "la pestaña del compendio pone el foco en su buscador")
        if caja is None:
            return 1
        escribir_con_teclas("despido")
        comprobar(girar(ESPERA, lambda: texto_de(caja) == "despido") is not None, "lo tecleado va al buscador")
        teclear(RETORNO)
        girar(ESPERA, lambda: buscar(app, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON
                                     and CASO.search(o.name or "") and mostrado(o)))

        vistas = []
        fila = foco.hasta(lambda p: p[1] == pyatspi.ROLE_PUSH_BUTTON and CASO.search(p[0]), vistas=vistas)
        nombres = [n for n, *_ in vistas]
        comprobar(fila is not None, "el tabulador llega a una causa de la lista")
        comprobar("Ver sólo las favoritas" in nombres, "del buscador se pasa a «Ver sólo las favoritas» antes que a las causas")
        if fila is None:
            return 1
        teclear(RETORNO)
        volver = girar(ESPERA, lambda: buscar(app, con_nombre(pyatspi.ROLE_PUSH_BUTTON, "Volver a Compendio")))
        comprobar(volver is not None, "Intro sobre la causa abre su ficha")
        return 1 if fallas else 0


if __name__ == "__main__":
    sys.exit(main())
