#!/usr/bin/env python3
"""A question from the home screen answered in the chat tab, as a screen reader meets it.

Run under Xvfb and a private session bus (see CMakeLists.txt), with the helpers of
comun.py. Signs in to the stand-in, asks on the home screen, gives the AI-use consent,
and follows the answer on the chat tab: the question's bubble, the stop button while it
is written, the answer's text and the history's new entry reach the bus. Then an
answer whose connection drops shows its reconnecting line until it comes back, and a
question the service refuses for lack of access locks the composer. The stand-in holds each answer at its first text until the script has seen
what it checks. Exits 0 when all hold."""

import sys

import pyatspi

from comun import (CAJA_DEL_INICIO, ESPERA, activo, buscar, comprobar, con_nombre, con_texto, entrar, escribir,
                   estado, fallas, girar, pulsar, quira_en_el_bus, soltando)

PREGUNTA = "¿Qué indemnización corresponde por un despido intempestivo?"
SIN_CONEXION = "¿Qué pasa si la audiencia telemática se queda sin conexión?"
SIN_ACCESO = "¿Qué hago si quedé sin acceso al expediente electrónico?"
RECONECTANDO = "Se cortó la conexión. Retomando desde donde iba…"
CAMPO = "Pregunta sobre la ley y la jurisprudencia del Ecuador…"


def boton(nombre):
    return con_nombre(pyatspi.ROLE_PUSH_BUTTON, nombre)


def preguntar_desde_el_inicio(app, pregunta):
    """Asks in the home screen's box, as the first question was asked: each question
    starts a conversation of its own on the chat tab."""
    if buscar(app, con_nombre(pyatspi.ROLE_TEXT, CAJA_DEL_INICIO)) is None:
        inicio = girar(ESPERA, lambda: buscar(app, lambda o: (o.name or "") == "Inicio" and o.getRole() in (
            pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_PAGE_TAB) and estado(o, pyatspi.STATE_SHOWING)))
        if inicio is None:
            return False
        pulsar(inicio)
    caja = girar(ESPERA, lambda: buscar(app, con_nombre(pyatspi.ROLE_TEXT, CAJA_DEL_INICIO)))
    if caja is None:
        return False
    escribir(caja, pregunta)
    preguntar = girar(ESPERA, lambda: buscar(app, activo(boton("Preguntar a Quira"))))
    if preguntar is None:
        return False
    pulsar(preguntar)
    return True


def main():
    with quira_en_el_bus("quira-a11y-chat-", sostener=True) as app:
        if app is None or not entrar(app):
            return 1

        comprobar(preguntar_desde_el_inicio(app, PREGUNTA), "el inicio toma la pregunta")

        # The consent comes first.
        acepto = girar(ESPERA, lambda: buscar(app, boton("Acepto")))
        comprobar(acepto is not None, "el chat pide antes el permiso de uso de IA")
        if acepto is None:
            return 1
        pulsar(acepto)

        comprobar(girar(ESPERA, lambda: buscar(app, con_texto(PREGUNTA))) is not None,
                  "la pregunta se muestra en el chat")
        # The stand-in holds the answer at its first text: the turn runs while this looks.
        comprobar(girar(ESPERA, lambda: buscar(app, activo(boton("Detener la respuesta")))) is not None,
                  "mientras responde, el botón detiene la respuesta")
        comprobar(girar(ESPERA, soltando(lambda: buscar(app, con_texto("Despido intempestivo")))) is not None,
                  "la respuesta llega al bus")
        enviar = girar(ESPERA, soltando(lambda: buscar(app, boton("Enviar la consulta"))))
        comprobar(enviar is not None and not estado(enviar, pyatspi.STATE_ENABLED),
                  "terminada la respuesta, «Enviar la consulta» vuelve y se dice desactivado sin texto")
        comprobar(girar(ESPERA, lambda: buscar(app, lambda o: (o.name or "").startswith("Opciones de «")
                                               and estado(o, pyatspi.STATE_SHOWING))) is not None,
                  "el historial muestra la conversación con su menú")
        comprobar(buscar(app, boton("Ocultar las conversaciones")) is not None,
                  "el botón del lateral dice lo que hace")

        # A dropped connection: the stand-in fails the polls until it is released.
        comprobar(preguntar_desde_el_inicio(app, SIN_CONEXION), "se pregunta otra vez desde el inicio")
        comprobar(girar(ESPERA, lambda: buscar(app, con_texto(RECONECTANDO))) is not None,
                  "cortada la conexión, la línea que lo dice se lee")
        comprobar(girar(ESPERA, soltando(lambda: buscar(app, con_texto("Audiencia telemática sin conexión"))
                        and buscar(app, con_texto(RECONECTANDO)) is None and buscar(app, boton("Enviar la consulta"))))
                  is not None, "vuelta la conexión, la respuesta termina y la línea se va")

        # A refusal for lack of access while the consent stands: the composer is locked.
        comprobar(preguntar_desde_el_inicio(app, SIN_ACCESO), "se pregunta por tercera vez")
        comprobar(girar(ESPERA, lambda: buscar(app, con_texto("Tu plan no incluye el asistente de Quira.")))
                  is not None, "el rechazo por falta de acceso se lee")
        campo = buscar(app, con_nombre(pyatspi.ROLE_TEXT, CAMPO))
        comprobar(campo is not None and not estado(campo, pyatspi.STATE_ENABLED),
                  "tras el rechazo, el campo de la consulta se dice desactivado")
        return 1 if fallas else 0


if __name__ == "__main__":
    sys.exit(main())
