#!/usr/bin/env python3
"""The chat as a screen reader uses it, walking the whole tree and hearing every change meanwhile.

Run under Xvfb and a private session bus (see CMakeLists.txt). The stand-in cuts the
first three polls and holds each answer at its first text until the script lets it go. Signs in, then from the home box: a question whose
turn fails, a question stopped while its poll is held, and a question answered in full,
each one after the last; Quira must stay up throughout, while every walk also asks
each object for a child past its last, as a reader whose count went stale does. Then the answer's citation
links are links of their own, each with its words as name and its own bounds, and a
question whose text is set through the accessibility interface is sent from the
chat's composer. Exits 0 when all hold."""

import collections
import sys
import time

import pyatspi
from gi.repository import Gio, GLib

from comun import comprobar, entrar, fallas, pulsar, quira_en_el_bus, quira_vivo, soltando

TOPE = 60  # seconds: a ceiling for each wait, which ends with what it waits for
CADA = 0.3  # seconds between two walks of the tree


def bus_de_accesibilidad():
    """A connection of our own to the accessibility bus, to ask Quira what libatspi
    would not pass on."""
    sesion = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    direccion = sesion.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                 GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, -1, None).unpack()[0]
    return Gio.DBusConnection.new_for_address_sync(
        direccion, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None, None)


def preguntar_lo_de_mas(o):
    """What a reader asks besides name and role: where the object sits among its
    siblings, what it is related to, its attributes and its actions."""
    o.getIndexInParent(), o.getAttributes()
    for relacion in o.getRelationSet():
        for i in range(relacion.getNTargets()):
            relacion.getTarget(i).name
    try:
        accion = o.queryAction()
        [accion.getName(i) for i in range(accion.nActions)]
    except NotImplementedError:
        pass


class Lector:
    """Quira on the bus, walked as a screen reader walks it while the script waits.

    The walk and the changes heard are worked through a slice at a time, so that a
    slow machine delays a wait's check by a slice, never by a whole walk."""

    TANDA = 0.5  # seconds of questions between two checks of what a wait waits for

    def __init__(self, app):
        self.app, self.paseos, self._ultimo, self.avisos, self.pasados = app, 0, 0.0, 0, 0
        self._bus = bus_de_accesibilidad()
        self._pila, self._oidos = [], collections.deque(maxlen=200)  # a reader drops stale news too
        # A reader listens to what changes, which makes Quira send each change as it
        # happens, and asks about every object it hears of, gone or not.
        pyatspi.Registry.registerEventListener(self.oir, "object:children-changed", "object:state-changed",
                                               "object:text-changed", "object:property-change",
                                               "object:text-caret-moved", "object:active-descendant-changed",
                                               "focus:", "window:")

    def oir(self, evento):
        self.avisos += 1
        self._oidos.append(evento)

    def atender(self, hasta):
        """Asks about the objects of the changes heard, until `hasta`."""
        while self._oidos and time.monotonic() < hasta:
            evento = self._oidos.popleft()
            try:
                o = evento.source
                o.name, o.getRole(), o.getState(), o.childCount
                preguntar_lo_de_mas(o)
                if o.parent is not None:
                    o.parent.name
                if evento.any_data is not None and hasattr(evento.any_data, "getRole"):
                    evento.any_data.name, evento.any_data.getRole()
            except Exception:
                pass  # gone meanwhile

    def vivo(self):
        return quira_vivo()

    def pedir_pasado_el_ultimo(self, o):
        """Asks for the child at the count of `o`'s children, as a reader whose count
        went stale does: Qt tells nobody when a scroll bar hides, and a scrolling area
        then has a child less. libatspi checks the index against its own count, so the
        request goes to Quira over the bus itself."""
        self._bus.call_sync(o.app.bus_name, o.path, "org.a11y.atspi.Accessible", "GetChildAtIndex",
                            GLib.Variant("(i)", (o.childCount,)), None, Gio.DBusCallFlags.NONE, 5000, None)
        self.pasados += 1

    def pasear(self, hasta):
        """Asks every object on screen for what a screen reader reads (name, role,
        state, bounds, text and children), until `hasta`; the next call goes on."""
        if not self._pila:
            self._pila = [self.app]
        while self._pila and time.monotonic() < hasta:
            o = self._pila.pop()
            try:
                o.name, o.getRole()
                if o is not self.app and not o.getState().contains(pyatspi.STATE_SHOWING):
                    continue
                preguntar_lo_de_mas(o)
                try:
                    o.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                except NotImplementedError:
                    pass
                try:
                    t = o.queryText()
                    t.getText(0, t.characterCount)
                except NotImplementedError:
                    pass
                self._pila.extend(o[i] for i in range(o.childCount))
                self.pedir_pasado_el_ultimo(o)
            except Exception:
                continue  # gone meanwhile: a reader meets that too
        if not self._pila:
            self.paseos += 1
            self._ultimo = time.monotonic()

    def esperar(self, condicion, tope=TOPE):
        """Turns the bus's loop, walking the tree (a new walk 0.3 s after the last
        ended) and asking about what changed, until `condicion()` gives a value, the
        ceiling passes or Quira ends."""
        contexto = GLib.MainContext.default()
        fin = time.monotonic() + tope
        while time.monotonic() < fin and self.vivo():
            while contexto.pending():
                contexto.iteration(False)
            self.atender(time.monotonic() + self.TANDA / 2)
            if self._pila or time.monotonic() - self._ultimo >= CADA:
                self.pasear(time.monotonic() + self.TANDA / 2)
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


def libre(lector, soltar=False):
    """The composer offers to send again: the turn is over. With `soltar`, a held
    answer is let go on each look."""
    def enviar():
        return lector.hallar(lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON and o.name == "Enviar la consulta"
                             and o.getState().contains(pyatspi.STATE_SHOWING))
    return lector.esperar(soltando(enviar) if soltar else enviar)


def main():
    # Each answer is held at its first text, so that the stop button is there for as
    # long as the script looks for it, however busy the machine.
    with quira_en_el_bus("quira-lector-", servicio_con=["--cortar", "/api/chat/conversaciones/{}/turnos/{}/eventos",
                                                      "--veces", "3"], sostener=True) as app:
        if app is None or not entrar(app):
            return 1
        return recorrido(Lector(app))


def recorrido(lector):
    # A turn that fails after three cut polls.
    comprobar(preguntar_desde_el_inicio(lector, "¿Cómo se anula un laudo de arbitraje?"),
           "la primera pregunta sale del inicio")
    acepto = lector.control(pyatspi.ROLE_PUSH_BUTTON, "Acepto")
    if acepto is not None:
        pulsar(acepto)
    # This answer goes on past its first text, to its failure.
    comprobar(lector.esperar(soltando(lambda: lector.hallar(texto_visible("La respuesta no llegó."))))
              is not None, "el turno fallido se anuncia")
    comprobar(libre(lector) is not None and lector.vivo(), "tras el turno fallido Quira sigue en pie")

    # A turn stopped while its poll is held, right after the failed one.
    comprobar(preguntar_desde_el_inicio(lector, "¿Qué plazo hay para impugnar un despido intempestivo?"),
           "la segunda pregunta sale del inicio")
    detener = lector.control(pyatspi.ROLE_PUSH_BUTTON, "Detener la respuesta")
    comprobar(detener is not None, "mientras responde, el botón detiene")
    if detener is not None:
        pulsar(detener)
    comprobar(libre(lector) is not None and lector.vivo(), "tras detenerla Quira sigue en pie")

    # A question answered in full, the tree walked all along.
    comprobar(preguntar_desde_el_inicio(lector, "¿Qué indemnización corresponde por un despido intempestivo?"),
           "la tercera pregunta sale del inicio")
    # From its first text on, the answer goes on to its end.
    comprobar(lector.esperar(soltando(lambda: lector.hallar(texto_visible("Despido intempestivo"))))
              is not None, "la respuesta llega al bus")
    comprobar(libre(lector, soltar=True) is not None and lector.vivo(), "tras la respuesta completa Quira sigue en pie")

    # The citation links of the answer: links of their own, not the paragraph.
    enlaces = lector.esperar(lambda: [o for o in lector.hallar(
        lambda o: o.getRole() == pyatspi.ROLE_LINK and o.getState().contains(pyatspi.STATE_SHOWING), todos=True)
        if o.parent is not None and o.parent.getRole() != pyatspi.ROLE_PUSH_BUTTON])
    comprobar(bool(enlaces), "la respuesta tiene enlaces en el bus")
    for enlace in (enlaces or [])[:3]:
        caja = enlace.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        padre = enlace.parent.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        comprobar(bool(enlace.name) and enlace.getState().contains(pyatspi.STATE_FOCUSABLE)
               and 0 < caja.width < padre.width and 0 < caja.height < padre.height,
               f"el enlace «{enlace.name}» tiene su nombre y sus propios límites")
    # Walked whole while the turns ran, however slow the machine (a slice at a time).
    comprobar(lector.paseos >= 1, f"el árbol se recorrió entero {lector.paseos} veces")
    comprobar(lector.avisos > 0, f"el lector oyó {lector.avisos} cambios")
    comprobar(lector.pasados > 0, f"{lector.pasados} hijos pedidos pasado el último, y Quira sigue en pie")

    # Last, since it rests on the composer taking text from the accessibility interface.
    campo = lector.control(pyatspi.ROLE_TEXT, "Pregunta sobre la ley y la jurisprudencia del Ecuador…")
    pregunta = "¿Procede la casación por falta de motivación?"
    if campo is not None:
        campo.queryEditableText().setTextContents(pregunta)
        enviar = lector.esperar(lambda: (lambda b: b if b is not None and b.getState().contains(
            pyatspi.STATE_ENABLED) else None)(libre(lector)))
        if enviar is not None:
            pulsar(enviar)
    comprobar(lector.esperar(lambda: lector.hallar(lambda o: o.getRole() != pyatspi.ROLE_TEXT
                                                and texto_visible(pregunta)(o))) is not None,
           "un texto puesto por la interfaz de accesibilidad se envía desde el composer")
    comprobar(lector.vivo(), "Quira sigue en pie al final")
    return 1 if fallas else 0


if __name__ == "__main__":
    sys.exit(main())
