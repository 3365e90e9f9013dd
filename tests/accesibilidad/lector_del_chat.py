#!/usr/bin/env python3
"""The chat as a screen reader uses it, walking the whole tree every 0.3 s meanwhile.

Run under Xvfb and a private session bus (see CMakeLists.txt). The stand-in cuts the
first three polls of every turn. Signs in, then from the home box: a question whose
turn fails, a question stopped while its poll is held, and a question answered in full,
each one after the last; Quira must stay up throughout. Then the answer's citation
links are links of their own, each with its words as name and its own bounds, and a
question whose text is set through the accessibility interface is sent from the
chat's composer. Exits 0 when all hold."""

import os
import socket
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

QUIRA, SERVICIO = sys.argv[1], sys.argv[2]
TOPE = 60  # seconds: a ceiling for each wait, which ends with what it waits for
CADA = 0.3  # seconds between two walks of the tree

errores = []


def anotar(bien, que):
    print(("ok    " if bien else "FALLA ") + que, flush=True)
    if not bien:
        errores.append(que)


class Lector:
    """Quira on the bus, walked as a screen reader walks it while the script waits."""

    def __init__(self, app, proceso):
        self.app, self.proceso, self.paseos, self._ultimo = app, proceso, 0, 0.0

    def vivo(self):
        return self.proceso.poll() is None

    def pasear(self):
        """Asks every object on screen for what a screen reader reads: name, role,
        state, bounds, text and children."""
        pila = [self.app]
        while pila:
            o = pila.pop()
            try:
                o.name, o.getRole()
                if o is not self.app and not o.getState().contains(pyatspi.STATE_SHOWING):
                    continue
                try:
                    o.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                except NotImplementedError:
                    pass
                try:
                    t = o.queryText()
                    t.getText(0, t.characterCount)
                except NotImplementedError:
                    pass
                pila.extend(o[i] for i in range(o.childCount))
            except Exception:
                continue  # gone meanwhile: a reader meets that too
        self.paseos += 1

    def esperar(self, condicion, tope=TOPE):
        """Turns the bus's loop, walking the tree every 0.3 s, until `condicion()`
        gives a value, the ceiling passes or Quira ends."""
        contexto = GLib.MainContext.default()
        fin = time.monotonic() + tope
        while time.monotonic() < fin and self.vivo():
            while contexto.pending():
                contexto.iteration(False)
            if time.monotonic() - self._ultimo >= CADA:
                self._ultimo = time.monotonic()
                self.pasear()
            try:
                valor = condicion()
            except Exception:
                valor = None
            if valor:
                return valor
            time.sleep(0.05)
        return None

    def hallar(self, cumple, todos=False):
        self.app.clear_cache()
        try:
            if todos:
                return pyatspi.findAllDescendants(self.app, cumple)
            return pyatspi.findDescendant(self.app, cumple, breadth_first=True)
        except Exception:
            return [] if todos else None

    def control(self, rol, nombre, tope=TOPE):
        return self.esperar(lambda: self.hallar(lambda o: o.getRole() == rol and o.name == nombre
                                                and o.getState().contains(pyatspi.STATE_SHOWING)), tope)


def pulsar(o):
    acciones = o.queryAction()
    nombres = [acciones.getName(i).lower() for i in range(acciones.nActions)]
    acciones.doAction(nombres.index("press") if "press" in nombres else 0)


def texto_visible(parte):
    def cumple(o):
        if not o.getState().contains(pyatspi.STATE_SHOWING):
            return False
        if parte in (o.name or ""):
            return True
        try:
            t = o.queryText()
            return parte in t.getText(0, t.characterCount)
        except NotImplementedError:
            return False
    return cumple


def preguntar_desde_el_inicio(lector, pregunta):
    inicio = lector.control(pyatspi.ROLE_PUSH_BUTTON, "Inicio")
    if inicio is None:
        return False
    pulsar(inicio)
    caja = lector.control(pyatspi.ROLE_TEXT, "Nueva consulta a Quira…")
    if caja is None:
        return False
    caja.queryEditableText().setTextContents(pregunta)
    boton = lector.control(pyatspi.ROLE_PUSH_BUTTON, "Preguntar a Quira")
    if boton is None:
        return False
    pulsar(boton)
    return True


def libre(lector):
    """The composer offers to send again: the turn is over."""
    return lector.control(pyatspi.ROLE_PUSH_BUTTON, "Enviar la consulta")


def main():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        puerto = s.getsockname()[1]
    casa = tempfile.mkdtemp(prefix="quira-lector-")
    os.chmod(casa, 0o700)
    entorno = dict(os.environ, HOME=casa, XDG_RUNTIME_DIR=casa, XDG_CONFIG_HOME=casa + "/config",
                   XDG_DATA_HOME=casa + "/data", XDG_CACHE_HOME=casa + "/cache", QT_QPA_PLATFORM="xcb",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1", QUIRA_SIN_ANIMACION="1",
                   QUIRA_TEMA="claro", QUIRA_DIRECTORIO=f"http://127.0.0.1:{puerto}",
                   QUIRA_WEB=f"http://127.0.0.1:{puerto}")
    servicio = subprocess.Popen([SERVICIO, "--puerto", str(puerto),
                                 "--cortar", "/api/chat/conversaciones/{}/turnos/{}/eventos", "--veces", "3"],
                                env=entorno, stdout=subprocess.DEVNULL)
    quira = subprocess.Popen([QUIRA], env=entorno)
    try:
        escritorio = pyatspi.Registry.getDesktop(0)
        app = None
        fin = time.monotonic() + TOPE
        while app is None and time.monotonic() < fin and quira.poll() is None:
            for i in range(escritorio.childCount):
                a = escritorio.getChildAtIndex(i)
                if a is not None and (a.name or "").lower() == "quira":
                    app = a
            time.sleep(0.1)
        anotar(app is not None, "Quira aparece en el bus")
        if app is None:
            return 1
        lector = Lector(app, quira)
        return recorrido(lector)
    finally:
        for p in (quira, servicio):
            p.terminate()
        for p in (quira, servicio):
            try:
                p.wait(10)
            except subprocess.TimeoutExpired:
                p.kill()


def recorrido(lector):
    # Signing in with the demo account.
    pulsar(lector.esperar(lambda: lector.hallar(lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON
                                                and "Inicia sesión" in (o.name or ""))))
    lector.control(pyatspi.ROLE_TEXT, "Correo o usuario").queryEditableText().setTextContents(
        "maria.salazar@salazarasociados.ec")
    lector.esperar(lambda: lector.hallar(lambda o: o.name == "Contraseña" and o.getRole() in (
        pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_TEXT))).queryEditableText().setTextContents("Quito-2024")
    pulsar(lector.hallar(lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON and o.name == "Iniciar sesión",
                         todos=True)[-1])

    # A turn that fails after three cut polls.
    anotar(preguntar_desde_el_inicio(lector, "¿Cómo se anula un laudo de arbitraje?"),
           "la primera pregunta sale del inicio")
    acepto = lector.control(pyatspi.ROLE_PUSH_BUTTON, "Acepto")
    if acepto is not None:
        pulsar(acepto)
    anotar(lector.esperar(lambda: lector.hallar(texto_visible("La respuesta no llegó."))) is not None,
           "el turno fallido se anuncia")
    anotar(libre(lector) is not None and lector.vivo(), "tras el turno fallido Quira sigue en pie")

    # A turn stopped while its poll is held, right after the failed one.
    anotar(preguntar_desde_el_inicio(lector, "¿Qué plazo hay para impugnar un despido intempestivo?"),
           "la segunda pregunta sale del inicio")
    detener = lector.control(pyatspi.ROLE_PUSH_BUTTON, "Detener la respuesta")
    anotar(detener is not None, "mientras responde, el botón detiene")
    if detener is not None:
        pulsar(detener)
    anotar(libre(lector) is not None and lector.vivo(), "tras detenerla Quira sigue en pie")

    # A question answered in full, the tree walked all along.
    anotar(preguntar_desde_el_inicio(lector, "¿Qué indemnización corresponde por un despido intempestivo?"),
           "la tercera pregunta sale del inicio")
    anotar(lector.esperar(lambda: lector.hallar(texto_visible("Despido intempestivo"))) is not None,
           "la respuesta llega al bus")
    anotar(libre(lector) is not None and lector.vivo(), "tras la respuesta completa Quira sigue en pie")

    # The citation links of the answer: links of their own, not the paragraph.
    enlaces = lector.esperar(lambda: [o for o in lector.hallar(
        lambda o: o.getRole() == pyatspi.ROLE_LINK and o.getState().contains(pyatspi.STATE_SHOWING), todos=True)
        if o.parent is not None and o.parent.getRole() != pyatspi.ROLE_PUSH_BUTTON])
    anotar(bool(enlaces), "la respuesta tiene enlaces en el bus")
    for enlace in (enlaces or [])[:3]:
        caja = enlace.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        padre = enlace.parent.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        anotar(bool(enlace.name) and enlace.getState().contains(pyatspi.STATE_FOCUSABLE)
               and 0 < caja.width < padre.width and 0 < caja.height < padre.height,
               f"el enlace «{enlace.name}» tiene su nombre y sus propios límites")
    anotar(lector.paseos > 20, f"el árbol se recorrió {lector.paseos} veces")

    # Last, since it rests on the composer taking text from the accessibility interface.
    campo = lector.control(pyatspi.ROLE_TEXT, "Pregunta sobre la ley y la jurisprudencia del Ecuador…")
    pregunta = "¿Procede la casación por falta de motivación?"
    if campo is not None:
        campo.queryEditableText().setTextContents(pregunta)
        enviar = lector.esperar(lambda: (lambda b: b if b is not None and b.getState().contains(
            pyatspi.STATE_ENABLED) else None)(libre(lector)))
        if enviar is not None:
            pulsar(enviar)
    anotar(lector.esperar(lambda: lector.hallar(lambda o: o.getRole() != pyatspi.ROLE_TEXT
                                                and texto_visible(pregunta)(o))) is not None,
           "un texto puesto por la interfaz de accesibilidad se envía desde el composer")
    anotar(lector.vivo(), "Quira sigue en pie al final")
    return 1 if errores else 0


if __name__ == "__main__":
    sys.exit(main())
