#!/usr/bin/env python3
"""From the welcome screen to an open case record by keyboard alone, and the focus
landing where the lawyer acted.

Run under Xvfb and a private session bus (see CMakeLists.txt), with the helpers of
acceso.py. Tab and Space reach "Inicia sesión", which puts the focus straight in the
account's field; the account and its password are typed key by key and Return signs
in. The home screen's question box then has the focus; Return on "Perfil" opens "Mi
cuenta" with the focus straight inside it, never on the tab bar on the way. The case search tab, opened from the bar with Space, puts the focus in its
search box: the words typed go there and Return searches. Tab goes on from the box
to the favourites chip and then to a case, and a case row opened with Return shows
its record. Return on "Causa siguiente" pages on with the focus kept on the arrow, and
back from the record the focus is on the row that opened it. A filter chip's sheet
gives the focus back to its chip on Escape, and to the chip of the chosen filter on
Return; Tab goes on from that chip to the one after it, the wheel scrolling the list
leaves the focus on its chip, a year chosen and a filter removed leave it on their chip, and a sheet opened by a click and closed with Escape
gives it to the chip clicked. A filter's sheet holds the keyboard: Tab past its last
option comes back round to its "Cerrar", Shift+Tab from there goes to its last option,
never to the screen it covers, and Escape closes it. On the chat tab, the report of a question opens its PDF and back from it the
focus is on the report's card; a history row's "Eliminar" puts the focus in its
confirmation, and Escape or "Cancelar" there, or Escape in the menu, give it back to
the row's "Opciones". At phone width, Return on "Mostrar las conversaciones" puts the
focus in the history's drawer, Tab and Shift+Tab go round the drawer and the tab bar,
Escape gives the focus back to the button and "Nueva consulta" leaves it in the
composer. The legislation tab puts the focus in its search box, and Tab goes from it
to the filter chips and then to the first norm, as they read. Exits 0 when all hold."""

import ctypes
import re
import sys

import pyatspi

from comun import (ESCAPE, ESPACIO, ESPERA, RETORNO, TAB, Foco, activo, buscar, clic, comprobar, con_nombre,
                   con_texto, estado, fallas, girar, mostrado, quira_en_el_bus, rueda, teclear)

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
        if not entrar_al_acceso(foco):
            return 1
        escribir_con_teclas("maria.salazar@salazarasociados.ec")
        clave = foco.hasta(lambda p: p[0] == "Contraseña")
        comprobar(clave is not None, "el tabulador pasa a la contraseña")
        escribir_con_teclas("Quito-2024")
        teclear(RETORNO)

        comprobar(enfocado(app, pyatspi.ROLE_TEXT, "Nueva consulta a Quira…") is not None,
                  "tras entrar, la consulta del inicio tiene el foco")
        ir_a_mi_cuenta(app, foco)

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
        seguir_en_la_fila(app, foco)
        recorrer_una_hoja(app, foco)
        if not abrir_el_asistente(app, foco):
            return 1
        volver_del_informe(app, foco)
        menu_de_una_conversacion(app, foco)
        cajon_del_historial(app, foco)
        lista_de_normas(app, foco)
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


def derecho(foco, tecla, cumple, texto):
    """Presses `tecla` and checks that the focus goes straight to an object `cumple` holds
    for: no other object takes it on the way, which a screen reader would say. The stop."""
    antes = len(foco.tomas)
    desde = foco.tomas[-1][:2] if foco.tomas else None  # told again, it is no other control
    parada = foco.tras(tecla)
    pasadas = [t[0] for t in foco.tomas[antes:] if not cumple(t) and t[:2] != desde]
    comprobar(parada is not None and cumple(parada) and not pasadas,
              texto + (f" (pasó por {pasadas})" if pasadas else "")
              + ("" if parada is None or cumple(parada) else f" (quedó en «{parada[0]}»)"))
    return parada


def entrar_al_acceso(foco):
    """Space on "Inicia sesión": the access screen, the focus straight in its first field."""
    usuario = derecho(foco, ESPACIO, lambda p: p[:2] == ("Correo o usuario", pyatspi.ROLE_TEXT),
                      "«Inicia sesión» pone el foco directo en el correo, sin pasar por «← Volver al inicio»")
    return usuario is not None and usuario[0] == "Correo o usuario"


def ir_a_mi_cuenta(app, foco):
    """Return on the home screen's "Perfil": "Mi cuenta", the focus straight inside it."""
    perfil = foco.hasta(lambda p: en(p, "Perfil"), tope=20, atras=True)
    comprobar(perfil is not None, "hacia atrás, el tabulador llega a «Perfil» del inicio")
    if perfil is None:
        return
    derecho(foco, RETORNO, lambda p: p[0] != "Inicio",
            "Intro sobre «Perfil» lleva el foco directo a «Mi cuenta», sin pasar por «Inicio» de la barra")
    comprobar(girar(ESPERA, lambda: buscar(app, con_texto("Mi cuenta"))) is not None, "y «Mi cuenta» se muestra")


def lugar(o):
    """Where the middle of `o` is on the screen: (x, y)."""
    try:
        x, y, ancho, alto = o.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return (x + ancho // 2, y + alto // 2)
    except Exception:
        return None


def en_orden_de_lectura(lugares):
    """(place, name) pairs in the order a row of chips reads: along each line, whose
    chips share their middle within a pixel or two, and down."""
    lineas = []
    for donde, nombre in sorted(lugares, key=lambda c: c[0][1]):
        if lineas and abs(lineas[-1][0] - donde[1]) <= 2:
            lineas[-1][1].append((donde, nombre))
        else:
            lineas.append((donde[1], [(donde, nombre)]))
    return [c for _, linea in lineas for c in sorted(linea, key=lambda c: c[0][0])]


def chip_tras(parada):
    """The name of the chip laid right after the one the focus rests on, in its row."""
    try:
        fila = parada[2].parent
        fila.clear_cache()
        hermanos = [fila.getChildAtIndex(i) for i in range(fila.childCount)]
    except Exception:
        return None

    def chip(h):
        """(place, name) of a chip shown; None for anything else, or a chip already gone."""
        try:
            if h is not None and h.getRole() == pyatspi.ROLE_PUSH_BUTTON and mostrado(h) and lugar(h) is not None:
                return (lugar(h), h.name)
        except Exception:
            pass
        return None

    chips = en_orden_de_lectura([c for c in map(chip, hermanos) if c is not None])
    nombres = [nombre for _, nombre in chips]
    i = nombres.index(parada[0]) if parada[0] in nombres else -1
    return nombres[i + 1] if 0 <= i < len(nombres) - 1 else None


def tab_al_siguiente_chip(foco, parada, como):
    """From the chip the focus rests on, Tab goes to the chip laid after it."""
    siguiente = chip_tras(parada)
    comprobar(siguiente is not None, f"hay un filtro tras «{parada[0]}»")
    if siguiente is None:
        return None
    return derecho(foco, TAB, lambda p: en(p, siguiente), f"{como}, el tabulador pasa de «{parada[0]}» a «{siguiente}»")


def seguir_en_la_fila(app, foco):
    """After a filter chosen by the keyboard, Tab goes on along the row; a year chosen and a
    filter removed leave the focus on their chip; a sheet opened by a click, on Escape, on
    the chip clicked."""
    puesto = "Quitar: Instancia: Apelación"
    parada = foco.tomas[-1] if foco.tomas else None
    if not en(parada, puesto):
        return
    tab_al_siguiente_chip(foco, parada, "tras elegir «Apelación»")

    # A year, by the keyboard, the list first scrolled down with the wheel: the chip keeps
    # the focus, and the list brought back to its top for the new search too.
    anio = foco.hasta(lambda p: en(p, "Año"), tope=20)
    comprobar(anio is not None, "el tabulador llega al filtro «Año»")
    if anio is None:
        return
    fila = buscar(app, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON and CASO.search(o.name or "") and mostrado(o))
    comprobar(fila is not None, "la lista muestra una causa")
    if fila is None:
        return
    rueda(fila)
    girar(2, lambda: False)  # the wheel's turns, delivered
    comprobar(estado(anio[2], pyatspi.STATE_FOCUSED), "con la lista desplazada por la rueda, «Año» sigue con el foco")
    teclear(RETORNO)
    opcion = foco.hasta(lambda p: p[1] == pyatspi.ROLE_PUSH_BUTTON and re.fullmatch(r"\d{4}", p[0]), tope=10)
    comprobar(opcion is not None, "el tabulador llega a un año de la hoja")
    if opcion is None:
        return
    parada = derecho(foco, RETORNO, lambda p: en(p, "Quitar: Año: " + opcion[0]),
                     f"Intro sobre «{opcion[0]}» deja el foco en su filtro puesto")
    if parada is not None and en(parada, "Quitar: Año: " + opcion[0]):
        tab_al_siguiente_chip(foco, parada, f"tras elegir «{opcion[0]}»")

    # The first filter removed: the focus on the chip that takes its place. The new
    # search's counts may name the stage as the service writes it.
    quitar = foco.hasta(lambda p: p[1] == pyatspi.ROLE_PUSH_BUTTON and p[0].lower() == puesto.lower(), tope=20,
                        atras=True)
    comprobar(quitar is not None, f"hacia atrás, el tabulador vuelve a «{puesto}»")
    if quitar is None:
        return
    ocupa = chip_tras(quitar)
    parada = derecho(foco, RETORNO, lambda p: en(p, ocupa),
                     f"Intro sobre «{quitar[0]}» lo quita y deja el foco en «{ocupa}», que toma su lugar")
    if parada is not None and en(parada, ocupa):
        tab_al_siguiente_chip(foco, parada, "tras quitar un filtro")

    # A chip's sheet opened by a click, while the keyboard is on another chip.
    tribunal = buscar(app, con_nombre(pyatspi.ROLE_PUSH_BUTTON, "Tribunal"))
    comprobar(tribunal is not None, "el filtro «Tribunal» se muestra")
    if tribunal is None:
        return
    clic(tribunal)
    comprobar(girar(ESPERA, lambda: buscar(app, con_nombre(pyatspi.ROLE_PUSH_BUTTON, "Cerrar"))) is not None,
              "un clic sobre «Tribunal» abre su hoja")
    parada = derecho(foco, ESCAPE, lambda p: en(p, "Tribunal"),
                     "Escape en la hoja abierta con un clic deja el foco en «Tribunal»")
    if parada is not None and en(parada, "Tribunal"):
        tab_al_siguiente_chip(foco, parada, "tras cerrar la hoja abierta con un clic")


def ancestro(o, cumple):
    """The nearest object above `o` that `cumple` holds for; None when none does."""
    try:
        o = o.parent
        while o is not None:
            if cumple(o):
                return o
            o = o.parent
    except Exception:
        pass
    return None


def recorrer_una_hoja(app, foco):
    """The sheet of "Resultado" by the keyboard: Tab goes round its own controls, from
    "Cerrar" through its options and back, Shift+Tab from "Cerrar" goes to its last option,
    nothing under its curtain takes the focus, and Escape closes it, the focus back on
    the chip."""
    chip = foco.hasta(lambda p: en(p, "Resultado"), tope=30)
    comprobar(chip is not None, "el tabulador llega al filtro «Resultado»")
    if chip is None:
        return
    teclear(RETORNO)
    comprobar(girar(ESPERA, lambda: buscar(app, con_nombre(pyatspi.ROLE_PUSH_BUTTON, "Cerrar"))) is not None,
              "Intro sobre «Resultado» abre su hoja")
    paradas = foco.recorrer()
    nombres = [n for n, *_ in paradas]
    comprobar(len(paradas) >= 3 and nombres[0] == "Cerrar", f"el tabulador va de «Cerrar» a las opciones ({nombres})")
    if not paradas:
        return
    hoja = ancestro(paradas[0][2], lambda o: o.name == "Resultado" and o.getRole() != pyatspi.ROLE_PUSH_BUTTON)
    comprobar(hoja is not None, "«Cerrar» está en la hoja «Resultado»")
    fuera = [n for n, _, o in paradas if hoja is None or ancestro(o, lambda a: a == hoja) is None]
    comprobar(not fuera, "el tabulador no sale de la hoja" + (f" (pasó por {fuera})" if fuera else ""))
    comprobar(foco.tomas[-1][2] == paradas[0][2],
              f"tras la última opción, «{nombres[-1]}», el tabulador vuelve a «Cerrar»")
    ultima = foco.tras(TAB, con_mayusculas=True)
    comprobar(ultima is not None and ultima[2] == paradas[-1][2],
              f"Mayúsculas+Tab desde «Cerrar» va a la última opción ({ultima[0] if ultima else None})")
    siguiente = foco.tras(TAB)
    comprobar(siguiente is not None and siguiente[2] == paradas[0][2], "y el tabulador, de ella a «Cerrar»")
    llega(foco, ESCAPE, "Resultado", "Escape cierra la hoja y devuelve el foco a «Resultado»")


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


CHIPS_DE_NORMAS = ["Materia", "Tipo", "Estado", "De escaneo", "Troncal"]


def lista_de_normas(app, foco):
    """The legislation tab by keyboard: its search box takes the focus, and Tab goes from
    it, past the box's own buttons, to the filter chips in the order they show, and then
    to the first norm of the list below them."""
    if foco.hasta(lambda p: p[0] == "Normativa" and p[1] in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_PAGE_TAB),
                  tope=80) is None:
        comprobar(False, "el tabulador alcanza la pestaña «Normativa»")
        return
    teclear(ESPACIO)
    caja = enfocado(app, pyatspi.ROLE_TEXT, "Busque una norma por su nombre…")
    comprobar(caja is not None, "la pestaña de normativa pone el foco en su buscador")
    if caja is None:
        return
    # The chips come with the first result.
    girar(ESPERA, lambda: buscar(app, con_nombre(pyatspi.ROLE_PUSH_BUTTON, CHIPS_DE_NORMAS[-1])))
    vistas = []
    foco.hasta(lambda p: p[0] == CHIPS_DE_NORMAS[-1], tope=len(CHIPS_DE_NORMAS) + 3, vistas=vistas)
    nombres = [n for n, *_ in vistas]
    de_la_caja = nombres[:-len(CHIPS_DE_NORMAS)]
    comprobar(nombres[-len(CHIPS_DE_NORMAS):] == CHIPS_DE_NORMAS
              and all(n in ("Buscar", "Borrar la búsqueda") for n in de_la_caja),
              f"del buscador, el tabulador pasa a los filtros en su orden ({nombres})")
    norma = foco.tras(TAB)
    comprobar(norma is not None and norma[1] == pyatspi.ROLE_PUSH_BUTTON
              and norma[0] not in PESTANAS + ("Cargar 30 normas más", "Volver al inicio"),
              f"y de «Troncal» a la primera norma de la lista ({norma[0] if norma else None})")


if __name__ == "__main__":
    sys.exit(main())
