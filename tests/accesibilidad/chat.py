#!/usr/bin/env python3
"""A question from the home screen answered in the chat tab, as a screen reader meets it.

Run under Xvfb and a private session bus (see CMakeLists.txt), with the helpers of
acceso.py. Signs in to the stand-in, asks on the home screen, gives the AI-use consent,
and follows the answer on the chat tab: the question's bubble, the stop button while it
is written, the answer's text and the history's new entry reach the bus. Exits 0 when
all hold."""

import sys

import pyatspi

from acceso import ESPERA, buscar, comprobar, con_nombre, entrar, escribir, fallas, girar, mostrado, pulsar, quira_en_el_bus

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
    with quira_en_el_bus("quira-a11y-chat-") as app:
        if app is None:
            return 1

        entrar(app)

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


if __name__ == "__main__":
    sys.exit(main())
