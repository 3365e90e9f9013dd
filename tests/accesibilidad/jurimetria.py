#!/usr/bin/env python3
"""The jurimetrics tab and the radar by keyboard alone, as a screen reader meets them.

Run under Xvfb and a private session bus (see CMakeLists.txt), with the helpers of
comun.py. The stand-in fails the first jurimetrics query and the first case added to the radar:
each failure is announced (an alert that takes the focus with its text). Tab, pressed
as a user presses it, walks each screen: every stop has a role and a spoken name, and
the stops include each kind of control the screen shows. A figure opened with Enter
shows its cases, their field taking the focus; Space on "Volver a la jurimetría" goes
back, to the figure. A row of the painted list of categories, reached by Tab, opened
and come back to, is the only thing that takes the focus: never the list's unnamed
whole. On the radar a case is added by keyboard alone.
Exits 0 when all hold; the gaps already known are printed apart and fail nothing."""

import re
import sys

import pyatspi

from comun import (ESPACIO, ESPERA, RETORNO, Foco, buscar, comprobar, con_nombre, entrar, estado, fallas, girar, mostrado,
                   quira_en_el_bus, teclear)

FALLO_DE_LA_JURIMETRIA = "No se pudo consultar la jurimetría en este momento."
FALLO_DEL_ALTA = "No se pudo añadir la causa en este momento."

# Roles a keyboard stop may have: something a user acts on, or an announced failure.
CONTROLES = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON,
             pyatspi.ROLE_LINK, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT,
             pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_ALERT,
             pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_SLIDER, pyatspi.ROLE_LIST_ITEM}


def se_anuncia(foco, desde, texto):
    """The failure `texto` took the focus as an alert after the `desde`-th focus."""
    def hecho():
        return any(n == texto and r == pyatspi.ROLE_ALERT for n, r, _ in foco.tomas[desde:])
    return girar(ESPERA, hecho) is not None


def revisar_paradas(pantalla, paradas, esperadas):
    """Every stop is a control with a name; each kind in `esperadas` is reached."""
    print(f"-- {pantalla}: {len(paradas)} paradas del tabulador", flush=True)
    for n, r, _ in paradas:
        print(f"     {r.value_nick if hasattr(r, 'value_nick') else r!s:<14} {n}", flush=True)
    mudas = [(n, r) for n, r, _ in paradas if not n.strip() or r not in CONTROLES]
    comprobar(not mudas, f"{pantalla}: cada parada del tabulador es un control con nombre"
                         + (f" (no lo son: {mudas[:8]})" if mudas else ""))
    for texto, cumple in esperadas:
        comprobar(any(cumple(n, r) for n, r, _ in paradas), f"{pantalla}: el tabulador alcanza {texto}")


def boton(patron):
    expresion = re.compile(patron)
    return lambda n, r: r in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_LINK) and expresion.search(n) is not None


def campo(patron):
    expresion = re.compile(patron)
    return lambda n, r: r == pyatspi.ROLE_TEXT and expresion.search(n) is not None


def ir_a(app, foco, pestana):
    """Opens a tab of the bar by keyboard: Tab to it, then Space."""
    parada = foco.hasta(lambda p: p[0] == pestana and p[1] in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_PAGE_TAB))
    comprobar(parada is not None, f"el tabulador alcanza la pestaña «{pestana}»")
    if parada is None:
        return False
    teclear(ESPACIO)
    return True


def jurimetria(app, foco):
    antes = len(foco.tomas)
    if not ir_a(app, foco, "Jurimetría"):
        return
    comprobar(se_anuncia(foco, antes, FALLO_DE_LA_JURIMETRIA), "el fallo de la jurimetría se anuncia como alerta")
    comprobar(girar(ESPERA, lambda: any(r == pyatspi.ROLE_TEXT and n.startswith("Busca por concepto")
                                        for n, r, _ in foco.tomas[antes:])) is not None,
              "al abrir la jurimetría, su campo de búsqueda toma el foco")

    # Asked again from the search field, by keyboard: the answer comes.
    caja = girar(ESPERA, lambda: buscar(app, lambda o: o.getRole() == pyatspi.ROLE_TEXT
                                        and (o.name or "").startswith("Busca por concepto") and mostrado(o)))
    if caja is None:
        comprobar(False, "la jurimetría muestra su campo de búsqueda")
        return
    caja.queryComponent().grabFocus()
    girar(ESPERA, lambda: foco.tomas and foco.tomas[-1][2] == caja)
    teclear(RETORNO)
    cifra = girar(ESPERA, lambda: buscar(app, con_nombre(pyatspi.ROLE_PUSH_BUTTON, "Ver las causas de Comparables")))
    comprobar(cifra is not None, "reintentada, la jurimetría muestra sus cifras")
    if cifra is None:
        return

    comprobar(bool(cifra.description), "la cifra dice su número tras su nombre")

    paradas = foco.recorrer()
    nombres = [n for n, _, _ in paradas]
    comprobar("Cambiar: Materia: Laboral" in nombres and "Ver las causas de Comparables" in nombres
              and nombres.index("Cambiar: Materia: Laboral") < nombres.index("Ver las causas de Comparables"),
              "los filtros vienen en el tabulador antes que las cifras, como se ven")
    revisar_paradas("jurimetría", paradas, [
        ("el campo de búsqueda", campo(r"^Busca por concepto")),
        ("la materia", boton(r"Materia")),
        ("los favoritos", boton(r"favorit")),
        ("las cifras", boton(r"^Ver las causas de (Comparables|Favorables)$")),
        ("los puntos y años de la tendencia", boton(r"^\d{4} · ")),
        ("las filas de los rankings", boton(r"^Ver las causas de (?!Comparables|Favorables|Aceptadas|Duración|Casación)")),
        ("las celdas del mapa", boton(r"^Ver las \d+ causas · .+ · ")),
        ("las filas del mapa que se despliegan", boton(r"^Terminación de la relación laboral$")),
        ("los «Ver todos»", boton(r"^Ver (todos|todas|los \d+|las \d+) ?(?!·)|^Ver menos")),
    ])

    # Rows that unfold, by keyboard: each says whether it is unfolded, and keeps the
    # focus once Space unfolds it. The categories' rows first, then the map's.
    fila = "Terminación de la relación laboral"
    for donde, tras_de in (("las categorías", None), ("el mapa", "Ver los 12 ponentes")):
        if tras_de:
            foco.hasta(lambda p: p[0] == tras_de)
        parada = foco.hasta(lambda p: p[0] == fila)
        if parada is None:
            comprobar(False, f"el tabulador alcanza la fila «{fila}» de {donde}")
            continue
        antes = len(foco.tomas)
        dice = estado(parada[2], pyatspi.STATE_EXPANDABLE)
        teclear(ESPACIO)
        sigue = girar(ESPERA, lambda: next((o for n, _, o in reversed(foco.tomas[antes:])
                                            if n == fila and estado(o, pyatspi.STATE_FOCUSED)), None))
        de_paso = [n for n, _, _ in foco.tomas[antes:] if n != fila]
        comprobar(dice and sigue is not None and estado(sigue, pyatspi.STATE_EXPANDED),
                  f"{donde}: la fila que se despliega dice si lo está")
        comprobar(sigue is not None, f"{donde}: desplegada por teclado, la fila conserva el foco")
        comprobar(not de_paso, f"{donde}: al desplegar, el foco no pasa por otros controles {de_paso[:3]}")
        if sigue is None:
            # Where the focus went: the walk goes on from the row, as a user would go back to it.
            pulsar_con_foco = buscar(app, con_nombre(pyatspi.ROLE_PUSH_BUTTON, fila))
            if pulsar_con_foco is not None:
                pulsar_con_foco.queryComponent().grabFocus()

    # A link that shows every row, by keyboard: the focus stays on it.
    enlace = "Ver los 12 ponentes"
    if foco.hasta(lambda p: p[0] == enlace) is not None:
        antes = len(foco.tomas)
        teclear(ESPACIO)
        queda = girar(ESPERA, lambda: next((n for n, _, o in reversed(foco.tomas[antes:])
                                            if n.startswith("Ver") and estado(o, pyatspi.STATE_FOCUSED)), None))
        comprobar(queda is not None, f"«{enlace}»: mostradas todas las filas, el enlace conserva el foco")

    # A figure opened by keyboard, and back.
    parada = foco.hasta(lambda p: p[0] == "Ver las causas de Comparables")
    comprobar(parada is not None, "el tabulador vuelve a la cifra «Comparables»")
    if parada is None:
        return
    antes = len(foco.tomas)
    teclear(RETORNO)
    volver = girar(ESPERA, lambda: buscar(app, con_nombre(pyatspi.ROLE_PUSH_BUTTON, "Volver a la jurimetría")))
    comprobar(volver is not None, "Intro sobre una cifra abre sus causas")
    if volver is None:
        return
    comprobar(girar(ESPERA, lambda: any(n.startswith("Busque dentro de estas causas") for n, _, _ in foco.tomas[antes:]))
              is not None, "las causas de la cifra dan el foco a su campo")
    comprobar(foco.hasta(lambda p: p[0] == "Volver a la jurimetría", 80) is not None,
              "el tabulador alcanza «Volver a la jurimetría»")
    antes = len(foco.tomas)
    teclear(ESPACIO)
    comprobar(girar(ESPERA, lambda: buscar(app, con_nombre(pyatspi.ROLE_PUSH_BUTTON, "Volver a la jurimetría")) is None)
              is not None, "Espacio sobre «Volver a la jurimetría» vuelve")
    comprobar(girar(ESPERA, lambda: any(n == "Ver las causas de Comparables" for n, _, _ in foco.tomas[antes:]))
              is not None, "de vuelta, el foco está en la cifra que se abrió")
    una_categoria(app, foco)


def sin_nombre(foco, desde):
    """The roles of what took the focus after the `desde`-th focus with no name to say."""
    return [r.value_nick if hasattr(r, "value_nick") else str(r) for n, r, _ in foco.tomas[desde:] if not n.strip()]


def una_categoria(app, foco):
    """A category of the list, reached by Tab, opened with Enter and come back to: the
    focus goes from control to control, and nothing without a name (the painted list's
    whole) takes it on the way in, into the cases or back."""
    fila = "Ver las causas de Jubilación patronal"
    antes = len(foco.tomas)
    parada = foco.hasta(lambda p: p[0] == fila, 120)
    comprobar(parada is not None, f"el tabulador llega a «{fila}»")
    if parada is None:
        return
    mudas = sin_nombre(foco, antes)
    comprobar(not mudas, f"camino de «{fila}», nada sin nombre toma el foco" + (f" ({mudas})" if mudas else ""))
    antes = len(foco.tomas)
    teclear(RETORNO)
    comprobar(girar(ESPERA, lambda: any(n.startswith("Busque dentro de estas causas") for n, _, _ in foco.tomas[antes:]))
              is not None, "Intro sobre la categoría abre sus causas, con el foco en su campo")
    mudas = sin_nombre(foco, antes)
    comprobar(not mudas, "al abrir las causas de la categoría, nada sin nombre toma el foco"
              + (f" ({mudas})" if mudas else ""))
    if foco.hasta(lambda p: p[0] == "Volver a la jurimetría", 80) is None:
        comprobar(False, "el tabulador alcanza «Volver a la jurimetría»")
        return
    antes = len(foco.tomas)
    vuelta = foco.tras(ESPACIO)
    comprobar(vuelta is not None and vuelta[0] == fila, f"de vuelta, el foco está en «{fila}»")
    mudas = sin_nombre(foco, antes)
    comprobar(not mudas, "de vuelta a la lista, nada sin nombre toma el foco" + (f" ({mudas})" if mudas else ""))


def radar(app, foco):
    if not ir_a(app, foco, "Radar"):
        return
    numero = girar(ESPERA, lambda: buscar(app, con_nombre(pyatspi.ROLE_TEXT, "Número de juicio")))
    comprobar(numero is not None, "el radar muestra su tablero")
    if numero is None:
        return
    comprobar(girar(ESPERA, lambda: buscar(app, lambda o: o.getRole() == pyatspi.ROLE_LABEL
                                           and o.name == "EN SEGUIMIENTO" and mostrado(o))) is not None,
              "los contadores se leen")
    revisar_paradas("radar", foco.recorrer(), [
        ("el campo del número de juicio", campo(r"^Número de juicio$")),
        ("los grupos", boton(r"^(Todas|Se movieron|Recién seguidas|Quietas)$")),
        ("las tarjetas de causa", boton(r"^\d{5}-\d{4}-\d{5}\b")),
        ("los interruptores", lambda n, r: r in (pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX)),
    ])
    seguir = buscar(app, con_nombre(pyatspi.ROLE_PUSH_BUTTON, "Seguir una causa"))
    comprobar(seguir is not None and not estado(seguir, pyatspi.STATE_ENABLED),
              "sin número, «Seguir una causa» se dice desactivado")

    # A case added by keyboard alone; the stand-in fails it, and the failure is read out.
    comprobar(foco.hasta(lambda p: p[0] == "Número de juicio") is not None, "el tabulador alcanza el número de juicio")
    for letra in "17230-2024-01458":
        teclear(ord(letra))
    teclear(RETORNO)
    girar(ESPERA, lambda: buscar(app, con_nombre(pyatspi.ROLE_PUSH_BUTTON, "Seguir esta causa")))
    confirmar = foco.hasta(lambda p: p[0] == "Seguir esta causa", 40)
    comprobar(confirmar is not None, "Intro pide confirmar, y el tabulador alcanza «Seguir esta causa»")
    if confirmar is None:
        return
    antes = len(foco.tomas)
    teclear(ESPACIO)
    comprobar(se_anuncia(foco, antes, FALLO_DEL_ALTA), "el fallo del alta se anuncia como alerta")


def main():
    with quira_en_el_bus("quira-a11y-jurimetria-",
                         ["--fallar", "/api/jurimetria/observatorio", "--fallar", "/api/radar/seguir"]) as app:
        if app is None:
            return 1
        foco = Foco()
        if not entrar(app):
            return 1
        jurimetria(app, foco)
        radar(app, foco)
        return 1 if fallas else 0


if __name__ == "__main__":
    sys.exit(main())
