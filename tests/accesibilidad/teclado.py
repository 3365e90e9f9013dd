#!/usr/bin/env python3
"""From the welcome screen to an open case record by keyboard alone, and the focus
landing where the lawyer acted.

Run under Xvfb and a private session bus (see CMakeLists.txt), with the helpers of
acceso.py. Tab and Space reach "Inicia sesión"; the account and its password are
typed key by key and Return signs in. The home screen's question box then has the
focus. The case search tab, opened from the bar with Space, puts the focus in its
search box: the words typed go there and Return searches. Tab goes on from the box
to the favourites chip and then to a case, and a case row opened with Return shows
its record. Return on "Causa siguiente" pages on with the focus kept on the arrow, and
back from the record the focus is on the row that opened it. A filter chip's sheet
gives the focus back to its chip on Escape, and to the chip of the chosen filter on
Return. On the chat tab, the report of a question opens its PDF and back from it the
focus is on the report's card; a history row's "Eliminar" puts the focus in its
confirmation, and Escape or "Cancelar" there, or Escape in the menu, give it back to
the row's "Opciones". At phone width, Return on "Mostrar las conversaciones" puts the
focus in the history's drawer, Tab and Shift+Tab go round the drawer and the tab bar,
Escape gives the focus back to the button and "Nueva consulta" leaves it in the
composer. Exits 0 when all hold."""

import ctypes
import re
import sys

import pyatspi

from comun import (ESCAPE, ESPACIO, ESPERA, RETORNO, TAB, Foco, activo, buscar, comprobar, con_nombre, fallas,
                   girar, mostrado, quira_en_el_bus, teclear)

CASO = re.compile(r"\d{5}-\d{4}-\d{5}")
INFORME = "Prepara un informe sobre el despido de una trabajadora embarazada"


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
        if volver is None:
            return 1
        pasar_de_causa(app, foco, fila)
        elegir_un_filtro(app, foco)
        if not abrir_el_asistente(app, foco):
            return 1
        volver_del_informe(app, foco)
        menu_de_una_conversacion(app, foco)
        cajon_del_historial(app, foco)
        return 1 if fallas else 0


def en(parada, nombre):
    """Whether the focus rests on a button named `nombre`."""
    return parada is not None and parada[0] == nombre and parada[1] == pyatspi.ROLE_PUSH_BUTTON


def llega(foco, tecla, nombre, texto):
    """Presses `tecla` and checks that the focus goes straight to the button `nombre`:
    no other object takes it on the way, which a screen reader would say."""
    antes = len(foco.tomas)
    parada = foco.tras(tecla)
    pasadas = [t[0] for t in foco.tomas[antes:] if t[:2] != (nombre, pyatspi.ROLE_PUSH_BUTTON)]
    comprobar(en(parada, nombre) and not pasadas, texto + (f" (pasó por {pasadas})" if pasadas else ""))


def posicion(app, n):
    """The record's counter "n de M", once it shows."""
    patron = re.compile(rf"^{n} de \d+$")
    return girar(ESPERA, lambda: buscar(app, lambda o: mostrado(o) and (
        patron.match(o.name or "") or patron.match(texto_de(o) or ""))))


def pasar_de_causa(app, foco, fila):
    """Return on "Causa siguiente" twice pages on twice; back leads to the row."""
    comprobar(foco.hasta(lambda p: en(p, "Causa siguiente"), tope=10) is not None,
              "el tabulador llega a «Causa siguiente» de la ficha")
    for n in (2, 3):
        llega(foco, RETORNO, "Causa siguiente", "Intro en «Causa siguiente» deja el foco en «Causa siguiente»")
        comprobar(posicion(app, n) is not None, f"y muestra la causa {n} de la lista")
    comprobar(foco.hasta(lambda p: en(p, "Volver a Compendio"), tope=10, atras=True) is not None,
              "hacia atrás, el tabulador llega a «Volver a Compendio»")
    llega(foco, RETORNO, fila[0], "de vuelta de la ficha, el foco está en la fila que la abrió")


def elegir_un_filtro(app, foco):
    """A filter chip's sheet: Escape gives the focus back to the chip, a choice to that filter's new chip."""
    comprobar(foco.hasta(lambda p: en(p, "Instancia"), tope=60, atras=True) is not None,
              "hacia atrás, el tabulador llega al filtro «Instancia»")
    teclear(RETORNO)
    comprobar(girar(ESPERA, lambda: buscar(app, con_nombre(pyatspi.ROLE_PUSH_BUTTON, "Apelación"))) is not None,
              "Intro sobre el filtro abre su hoja")
    foco.tras(TAB)
    llega(foco, ESCAPE, "Instancia", "Escape en la hoja devuelve el foco al filtro «Instancia»")
    teclear(RETORNO)
    girar(ESPERA, lambda: buscar(app, con_nombre(pyatspi.ROLE_PUSH_BUTTON, "Apelación")))
    comprobar(foco.hasta(lambda p: en(p, "Apelación"), tope=10) is not None, "el tabulador llega a la opción «Apelación»")
    llega(foco, RETORNO, "Quitar: Instancia: Apelación", "Intro sobre la opción deja el foco en el filtro puesto")


def abrir_el_asistente(app, foco):
    """The chat tab, from the bar; whether its question box has the focus."""
    comprobar(foco.hasta(lambda p: p[0] == "Asistente" and p[1] in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_PAGE_TAB))
              is not None, "el tabulador alcanza la pestaña «Asistente»")
    teclear(ESPACIO)
    campo = girar(ESPERA, lambda: next((t for t in reversed(foco.tomas) if t[1] == pyatspi.ROLE_TEXT), None))
    comprobar(campo is not None, "la pestaña del asistente pone el foco en su consulta")
    return campo is not None


def volver_del_informe(app, foco):
    """A report asked and opened by the keyboard; back from its PDF the focus is on its card."""
    escribir_con_teclas(INFORME)
    teclear(RETORNO)
    comprobar(girar(ESPERA, lambda: buscar(app, con_nombre(pyatspi.ROLE_PUSH_BUTTON, "Acepto"))) is not None,
              "el asistente pide el permiso de uso de IA")
    comprobar(foco.hasta(lambda p: en(p, "Acepto"), tope=10) is not None, "el tabulador llega a «Acepto»")
    teclear(ESPACIO)
    tarjeta = "Abrir el informe en PDF"
    comprobar(girar(ESPERA, lambda: buscar(app, activo(con_nombre(pyatspi.ROLE_PUSH_BUTTON, tarjeta)))) is not None,
              "el informe queda listo")
    comprobar(foco.hasta(lambda p: en(p, tarjeta)) is not None, "el tabulador llega a la tarjeta del informe")
    teclear(RETORNO)
    comprobar(girar(ESPERA, lambda: buscar(app, con_nombre(pyatspi.ROLE_PUSH_BUTTON, "Volver a Asistente IA")))
              is not None, "Intro sobre la tarjeta abre el informe en PDF")
    comprobar(foco.hasta(lambda p: en(p, "Volver a Asistente IA"), tope=20) is not None,
              "el tabulador llega a «Volver a Asistente IA»")
    llega(foco, RETORNO, tarjeta, "de vuelta del PDF, el foco está en la tarjeta del informe")


def menu_de_una_conversacion(app, foco):
    """A history row's menu and its delete confirmation by the keyboard."""
    opciones = foco.hasta(lambda p: p[0].startswith("Opciones de «"))
    comprobar(opciones is not None, "el tabulador llega a las «Opciones» de una conversación")
    if opciones is None:
        return
    for tecla in (ESCAPE, RETORNO):
        teclear(RETORNO)
        comprobar(girar(ESPERA, lambda: buscar(app, con_nombre(pyatspi.ROLE_PUSH_BUTTON, "Eliminar"))) is not None,
                  "Intro sobre «Opciones» abre el menú de la fila")
        comprobar(foco.hasta(lambda p: en(p, "Eliminar"), tope=5) is not None, "el tabulador llega a «Eliminar»")
        llega(foco, RETORNO, "Cancelar", "Intro sobre «Eliminar» pone el foco en la confirmación, en «Cancelar»")
        como = "Escape" if tecla == ESCAPE else "«Cancelar»"
        llega(foco, tecla, opciones[0], f"{como} en la confirmación devuelve el foco a «Opciones»")
    teclear(RETORNO)
    girar(ESPERA, lambda: buscar(app, con_nombre(pyatspi.ROLE_PUSH_BUTTON, "Eliminar")))
    foco.tras(TAB)
    llega(foco, ESCAPE, opciones[0], "Escape en el menú lo cierra y devuelve el foco a «Opciones»")


COMPOSER = "Pregunta sobre la ley y la jurisprudencia del Ecuador…"
PESTANAS = ("Inicio", "Asistente", "Compendio", "Normativa", "Radar", "Jurimetría")


def dar_a_la_ventana(ancho, alto):
    """Resizes Quira's window, which holds the keyboard, as its user would."""
    x = ctypes.cdll.LoadLibrary("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XGetInputFocus.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int)]
    x.XResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_uint, ctypes.c_uint]
    x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    pantalla = x.XOpenDisplay(None)
    ventana, vuelta = ctypes.c_ulong(), ctypes.c_int()
    x.XGetInputFocus(pantalla, ctypes.byref(ventana), ctypes.byref(vuelta))
    x.XResizeWindow(pantalla, ventana, ancho, alto)
    x.XSync(pantalla, 0)
    x.XCloseDisplay(pantalla)


def cajon_del_historial(app, foco):
    """The history's drawer at phone width, by the keyboard: the focus goes into it, Tab
    goes round it and the tab bar, never through the chat it covers, and out of it the
    focus lands where the lawyer acted."""
    dar_a_la_ventana(390, 832)
    abrir = "Mostrar las conversaciones"
    comprobar(girar(ESPERA, lambda: buscar(app, con_nombre(pyatspi.ROLE_PUSH_BUTTON, abrir))) is not None,
              "a 390 px el historial se oculta tras «Mostrar las conversaciones»")
    comprobar(foco.hasta(lambda p: en(p, abrir), tope=80, atras=True) is not None,
              "hacia atrás, el tabulador llega a «Mostrar las conversaciones»")
    llega(foco, RETORNO, "Nueva consulta", "Intro en «Mostrar las conversaciones» pone el foco en «Nueva consulta»")

    vueltas = []
    for atras in (False, True):
        vistas = []
        vuelta = foco.hasta(lambda p: en(p, "Nueva consulta"), tope=40, vistas=vistas, atras=atras)
        sentido = "Mayúsculas+Tab" if atras else "Tab"
        comprobar(vuelta is not None, f"{sentido} vuelve a «Nueva consulta» en menos de 40 paradas")
        nombres = [n for n, *_ in vistas[:-1]]
        vueltas.append(list(reversed(nombres)) if atras else nombres)
        del_chat = [n for n, rol, _ in vistas if rol == pyatspi.ROLE_TEXT
                    or n in ("Copiar", "Leer en voz alta", "Abrir el informe en PDF", abrir)]
        comprobar(not del_chat, f"{sentido} no pasa por el chat que el cajón cubre" + (f" ({del_chat})" if del_chat else ""))
        comprobar("Cerrar el historial" in nombres and any(n in PESTANAS for n in nombres),
                  f"{sentido} pasa por «Cerrar el historial» y la barra de pestañas")
    comprobar(vueltas[0] == vueltas[1], "Mayúsculas+Tab recorre las mismas paradas al revés")

    llega(foco, ESCAPE, abrir, "Escape cierra el cajón y devuelve el foco a «Mostrar las conversaciones»")
    siguiente = foco.tras(TAB)
    comprobar(siguiente is not None and siguiente[0] not in PESTANAS + ("Nueva consulta",),
              f"y el tabulador sigue por la conversación ({siguiente[0] if siguiente else None})")
    comprobar(foco.hasta(lambda p: en(p, abrir), tope=10, atras=True) is not None,
              "hacia atrás, el tabulador vuelve a «Mostrar las conversaciones»")
    llega(foco, RETORNO, "Nueva consulta", "Intro lo abre otra vez, con el foco en «Nueva consulta»")
    antes = len(foco.tomas)
    parada = foco.tras(RETORNO)
    comprobar(parada is not None and parada[:2] == (COMPOSER, pyatspi.ROLE_TEXT) and len(foco.tomas) == antes + 1,
              "Intro en «Nueva consulta» cierra el cajón y deja el foco en la consulta")
    dar_a_la_ventana(1280, 832)


if __name__ == "__main__":
    sys.exit(main())
