#!/usr/bin/env python3
"""A question from the home screen answered in the chat tab, as a screen reader meets it.

Run under Xvfb and a private session bus (see CMakeLists.txt), with the helpers of
acceso.py. Signs in to the stand-in, asks on the home screen, gives the AI-use consent,
and follows the answer on the chat tab: the question's bubble, the stop button while it
is written, the answer's text and the history's new entry reach the bus. Exits 0 when
all hold."""

import os
import subprocess
import sys
import tempfile

import pyatspi

from acceso import (ESPERA, PROGRAMA, SERVICIO, buscar, comprobar, con_nombre, dar_el_teclado_a_la_ventana,
                    escribir, fallas, girar, mostrado, pulsar, puerto_libre)

PREGUNTA = "¿Qué indemnización corresponde por un despido intempestivo?"


def con_texto(parte):
    """Any shown object whose name or text holds `parte`."""
    def cumple(o):
        try:
            if not mostrado(o):
                return False
            if parte in (o.name or ""):
                return True
            texto = o.queryText()
            return parte in texto.getText(0, -1)
        except Exception:
            return False
    return cumple


def main():
    carpeta = tempfile.mkdtemp(prefix="quira-a11y-chat-")
    os.chmod(carpeta, 0o700)
    puerto = puerto_libre()
    entorno = dict(os.environ)
    entorno.update({
        "HOME": carpeta, "XDG_RUNTIME_DIR": carpeta, "XDG_CONFIG_HOME": carpeta + "/config",
        "XDG_DATA_HOME": carpeta + "/data", "XDG_CACHE_HOME": carpeta + "/cache",
        "QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1",
        "QUIRA_SIN_ANIMACION": "1", "QUIRA_TEMA": "claro",
        "QUIRA_DIRECTORIO": f"http://127.0.0.1:{puerto}", "QUIRA_WEB": f"http://127.0.0.1:{puerto}",
    })
    servicio = subprocess.Popen([SERVICIO, "--puerto", str(puerto)], env=entorno, stdout=subprocess.DEVNULL)
    quira = subprocess.Popen([PROGRAMA], env=entorno)
    try:
        escritorio = pyatspi.Registry.getDesktop(0)

        def la_app():
            for i in range(escritorio.childCount):
                a = escritorio.getChildAtIndex(i)
                if a is not None and (a.name or "").lower() == "quira":
                    return a
            return None

        app = girar(ESPERA, la_app)
        if app is None:
            comprobar(False, "Quira aparece en el bus de accesibilidad")
            return 1
        girar(ESPERA, lambda: buscar(app, lambda o: o.getRole() == pyatspi.ROLE_FRAME))
        dar_el_teclado_a_la_ventana()

        pulsar(girar(ESPERA, lambda: buscar(app, con_nombre(pyatspi.ROLE_PUSH_BUTTON, "Inicia sesión", True))))
        usuario = girar(ESPERA, lambda: buscar(app, con_nombre(pyatspi.ROLE_TEXT, "Correo o usuario")))
        clave = buscar(app, lambda o: o.getRole() in (pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_TEXT)
                       and o.name == "Contraseña" and mostrado(o))
        escribir(usuario, "maria.salazar@salazarasociados.ec")
        escribir(clave, "Quito-2024")
        app.clear_cache()
        pulsar(pyatspi.findAllDescendants(app, con_nombre(pyatspi.ROLE_PUSH_BUTTON, "Iniciar sesión"))[-1])

        # The home screen's question box.
        caja = girar(ESPERA, lambda: buscar(app, lambda o: o.getRole() == pyatspi.ROLE_TEXT
                                             and o.name == "Nueva consulta a Quira…" and mostrado(o)))
        comprobar(caja is not None, "el inicio ofrece su caja de consulta")
        if caja is None:
            return 1
        escribir(caja, PREGUNTA)
        pulsar(girar(ESPERA, lambda: buscar(app, con_nombre(pyatspi.ROLE_PUSH_BUTTON, "Preguntar a Quira"))))

        # The consent comes first.
        acepto = girar(ESPERA, lambda: buscar(app, con_nombre(pyatspi.ROLE_PUSH_BUTTON, "Acepto")))
        comprobar(acepto is not None, "el chat pide antes el permiso de uso de IA")
        if acepto is None:
            return 1
        pulsar(acepto)

        comprobar(girar(ESPERA, lambda: buscar(app, con_texto(PREGUNTA))) is not None,
                  "la pregunta se muestra en el chat")
        detener = girar(ESPERA, lambda: buscar(app, con_nombre(pyatspi.ROLE_PUSH_BUTTON, "Detener la respuesta")))
        comprobar(detener is not None, "mientras responde, el botón detiene la respuesta")
        comprobar(girar(60, lambda: buscar(app, con_texto("Despido intempestivo"))) is not None,
                  "la respuesta llega al bus")
        enviar = girar(60, lambda: buscar(app, con_nombre(pyatspi.ROLE_PUSH_BUTTON, "Enviar la consulta")))
        comprobar(enviar is not None and not enviar.getState().contains(pyatspi.STATE_ENABLED),
                  "terminada la respuesta, «Enviar la consulta» vuelve y se dice desactivado sin texto")
        comprobar(girar(ESPERA, lambda: buscar(app, lambda o: (o.name or "").startswith("Opciones de «")
                                               and mostrado(o))) is not None,
                  "el historial muestra la conversación con su menú")
        comprobar(buscar(app, con_nombre(pyatspi.ROLE_PUSH_BUTTON, "Ocultar las conversaciones")) is not None,
                  "el botón del lateral dice lo que hace")
        return 1 if fallas else 0
    finally:
        quira.terminate()
        servicio.terminate()
        for p in (quira, servicio):
            try:
                p.wait(10)
            except subprocess.TimeoutExpired:
                p.kill()


if __name__ == "__main__":
    sys.exit(main())
