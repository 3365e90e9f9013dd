#!/usr/bin/env python3
"""The access screen as a screen reader meets it, through the accessibility bus.

Run under Xvfb and a private session bus (see CMakeLists.txt). Starts the stand-in
service and Quira against it, then: the failure notice of a refused sign-in is
announced (it takes the focus, named by its text); the terms' links are links a
keyboard reaches; the sign-up button says it is disabled until the terms are
accepted. Exits 0 when all hold."""

import contextlib
import ctypes
import os
import socket
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

PROGRAMA, SERVICIO = sys.argv[1], sys.argv[2]
ESPERA = 30  # seconds: a ceiling only, each wait ends with its event


def puerto_libre():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def girar(segundos, hasta):
    """Runs the event loop until `hasta()` holds or the ceiling passes."""
    contexto = GLib.MainContext.default()
    fin = time.monotonic() + segundos
    while time.monotonic() < fin:
        while contexto.pending():
            contexto.iteration(False)
        valor = hasta()
        if valor:
            return valor
        time.sleep(0.05)
    return None


def buscar(raiz, cumple):
    try:
        raiz.clear_cache()  # every question goes to the program: what it showed may be gone
        return pyatspi.findDescendant(raiz, cumple, breadth_first=True)
    except Exception:
        return None


def mostrado(o):
    try:
        return o.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def con_nombre(rol, nombre, parcial=False):
    def cumple(o):
        try:
            n = o.name or ""
            return o.getRole() == rol and (nombre in n if parcial else n == nombre) and mostrado(o)
        except Exception:
            return False
    return cumple


def pulsar(o):
    acciones = o.queryAction()
    for i in range(acciones.nActions):
        if acciones.getName(i) in ("Press", "press", "click"):
            acciones.doAction(i)
            return
    acciones.doAction(0)


def escribir(o, texto):
    editable = o.queryEditableText()
    editable.setTextContents(texto)


_x11 = None


def _teclado():
    """Xlib with its XTest extension, on the display Quira shows on."""
    global _x11
    if _x11 is None:
        x = ctypes.cdll.LoadLibrary("libX11.so.6")
        xtst = ctypes.cdll.LoadLibrary("libXtst.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.XFlush.argtypes = [ctypes.c_void_p]
        xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        _x11 = (x, xtst, x.XOpenDisplay(None))
    return _x11


TAB, RETORNO, ESPACIO, MAYUSCULAS = 0xFF09, 0xFF0D, 0x20, 0xFFE1


def teclear(tecla, con_mayusculas=False):
    """A key pressed and released on the keyboard, as the user types it."""
    x, xtst, pantalla = _teclado()
    codigos = ([x.XKeysymToKeycode(pantalla, MAYUSCULAS)] if con_mayusculas else []) + [x.XKeysymToKeycode(pantalla, tecla)]
    for c in codigos:
        xtst.XTestFakeKeyEvent(pantalla, c, 1, 0)
    for c in reversed(codigos):
        xtst.XTestFakeKeyEvent(pantalla, c, 0, 0)
    x.XFlush(pantalla)


def entrar(app):
    """Signs in with the stand-in's demo account; the home screen follows."""
    pulsar(girar(ESPERA, lambda: buscar(app, con_nombre(pyatspi.ROLE_PUSH_BUTTON, "Inicia sesión", True))))
    usuario = girar(ESPERA, lambda: buscar(app, con_nombre(pyatspi.ROLE_TEXT, "Correo o usuario")))
    clave = buscar(app, lambda o: o.getRole() in (pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_TEXT)
                   and o.name == "Contraseña" and mostrado(o))
    escribir(usuario, "maria.salazar@salazarasociados.ec")
    escribir(clave, "Quito-2024")
    app.clear_cache()
    pulsar(pyatspi.findAllDescendants(app, con_nombre(pyatspi.ROLE_PUSH_BUTTON, "Iniciar sesión"))[-1])


def dar_el_teclado_a_la_ventana():
    x = ctypes.cdll.LoadLibrary("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    pantalla = x.XOpenDisplay(None)
    if not pantalla:
        return
    raiz, padre, hijos, n = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                             ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                             ctypes.POINTER(ctypes.c_uint)]
    x.XQueryTree(pantalla, x.XDefaultRootWindow(pantalla), ctypes.byref(raiz), ctypes.byref(padre),
                 ctypes.byref(hijos), ctypes.byref(n))

    class Atributos(ctypes.Structure):  # XWindowAttributes, up to map_state
        _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                    ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                    ("root", ctypes.c_ulong), ("c_class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                    ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                    ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                    ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong),
                    ("map_installed", ctypes.c_int), ("map_state", ctypes.c_int), ("resto", ctypes.c_byte * 64)]
    x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(Atributos)]
    x.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
    for i in range(n.value):
        a = Atributos()
        x.XGetWindowAttributes(pantalla, hijos[i], ctypes.byref(a))
        if a.map_state == 2 and a.width > 300:  # IsViewable: the main window
            x.XSetInputFocus(pantalla, hijos[i], 1, 0)  # RevertToPointerRoot, CurrentTime
    x.XSync(pantalla, 0)


fallas = []


def comprobar(condicion, texto):
    print(("ok    " if condicion else "FALLA ") + texto, flush=True)
    if not condicion:
        fallas.append(texto)


@contextlib.contextmanager
def quira_en_el_bus(prefijo, servicio_con=()):
    """Starts the stand-in (with the options `servicio_con`) and Quira against it in a
    home of their own and yields Quira's application on the bus, its window holding
    the keyboard; None when it never shows. Both programs end when the block does."""
    carpeta = tempfile.mkdtemp(prefix=prefijo)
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
    servicio = subprocess.Popen([SERVICIO, "--puerto", str(puerto), *servicio_con], env=entorno, stdout=subprocess.DEVNULL)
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
        comprobar(app is not None, "Quira aparece en el bus de accesibilidad")
        if app is not None:
            # Xvfb has no window manager to make the new window the active one, as a
            # desktop does: the keyboard is given to it, as a window manager would.
            girar(ESPERA, lambda: buscar(app, lambda o: o.getRole() == pyatspi.ROLE_FRAME))
            dar_el_teclado_a_la_ventana()
        yield app
    finally:
        quira.terminate()
        servicio.terminate()
        for p in (quira, servicio):
            try:
                p.wait(10)
            except subprocess.TimeoutExpired:
                p.kill()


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
        pulsar(buscar(app, con_nombre(pyatspi.ROLE_PUSH_BUTTON, "Crear cuenta")))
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
