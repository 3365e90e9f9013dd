"""What the accessibility scripts share: Quira and the stand-in started on the
accessibility bus, waiting for what the program shows, finding and pressing what a
screen reader finds, and the keyboard.

Every wait ends with the event it waits for; its time is a ceiling only, for a
program that never shows what is awaited. A state a script checks that the
stand-in would leave by itself is held there (`quira_en_el_bus(sostener=True)`,
then `soltar_al_asistente()`), so that no script races the stand-in, however busy
the machine is."""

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
ESPERA = 90  # seconds: a ceiling only, each wait ends with its event

# The home screen's question box: the screen that follows the sign-in.
CAJA_DEL_INICIO = "Nueva consulta a Quira…"


def puerto_libre():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def escucha(puerto):
    """Whether something accepts connections on `puerto` of this machine."""
    with socket.socket() as s:
        return s.connect_ex(("127.0.0.1", puerto)) == 0


def drenar():
    """Delivers what the bus has brought so far: events, and replies' companions."""
    contexto = GLib.MainContext.default()
    while contexto.pending():
        contexto.iteration(False)


def girar(segundos, hasta):
    """Runs the event loop until `hasta()` holds or the ceiling passes."""
    fin = time.monotonic() + segundos
    while time.monotonic() < fin:
        drenar()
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


def estado(o, cual):
    """Whether `o` is in the state `cual` now, asked of the program, not of the cache."""
    try:
        o.clear_cache()
        return o.getState().contains(cual)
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


def activo(cumple):
    """`cumple`, of an object that says it is enabled."""
    return lambda o: cumple(o) and estado(o, pyatspi.STATE_ENABLED)


def sin_esperar_respuesta(llamada):
    """Runs a call whose effect the script waits for afterwards: a program too busy to
    answer within the bus's time limit still acts on it once it can."""
    try:
        llamada()
    except GLib.GError as e:
        if "Did not receive a reply" not in str(e):
            raise


def pulsar(o):
    acciones = o.queryAction()
    nombres = [acciones.getName(i) for i in range(acciones.nActions)]
    i = next((i for i, n in enumerate(nombres) if n in ("Press", "press", "click")), 0)
    sin_esperar_respuesta(lambda: acciones.doAction(i))


def escribir(o, texto):
    editable = o.queryEditableText()
    sin_esperar_respuesta(lambda: editable.setTextContents(texto))


_x11 = None


def _teclado():
    """Xlib with its XTest extension, on the display Quira shows on: its keyboard and mouse."""
    global _x11
    if _x11 is None:
        x = ctypes.cdll.LoadLibrary("libX11.so.6")
        xtst = ctypes.cdll.LoadLibrary("libXtst.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.XFlush.argtypes = [ctypes.c_void_p]
        xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
        xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        _x11 = (x, xtst, x.XOpenDisplay(None))
    return _x11


TAB, RETORNO, ESPACIO, ESCAPE, MAYUSCULAS = 0xFF09, 0xFF0D, 0x20, 0xFF1B, 0xFFE1


def teclear(tecla, con_mayusculas=False):
    """A key pressed and released on the keyboard, as the user types it."""
    x, xtst, pantalla = _teclado()
    codigos = ([x.XKeysymToKeycode(pantalla, MAYUSCULAS)] if con_mayusculas else []) + [x.XKeysymToKeycode(pantalla, tecla)]
    for c in codigos:
        xtst.XTestFakeKeyEvent(pantalla, c, 1, 0)
    for c in reversed(codigos):
        xtst.XTestFakeKeyEvent(pantalla, c, 0, 0)
    x.XFlush(pantalla)


def clic(o):
    """A click of the mouse's left button in the middle of `o`, as the user makes it."""
    x, xtst, pantalla = _teclado()
    a, b, ancho, alto = o.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xtst.XTestFakeMotionEvent(pantalla, -1, a + ancho // 2, b + alto // 2, 0)
    xtst.XTestFakeButtonEvent(pantalla, 1, 1, 0)
    xtst.XTestFakeButtonEvent(pantalla, 1, 0, 0)
    x.XFlush(pantalla)


def rueda(o, vueltas=3):
    """The mouse's wheel turned `vueltas` notches down over the middle of `o`."""
    x, xtst, pantalla = _teclado()
    a, b, ancho, alto = o.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xtst.XTestFakeMotionEvent(pantalla, -1, a + ancho // 2, b + alto // 2, 0)
    for _ in range(vueltas):
        xtst.XTestFakeButtonEvent(pantalla, 5, 1, 0)  # button 5: the wheel down
        xtst.XTestFakeButtonEvent(pantalla, 5, 0, 0)
    x.XFlush(pantalla)


fallas = []
_inicio = time.monotonic()


def comprobar(condicion, texto):
    # The time since the start tells a slow machine from a wait that never ended.
    print(("ok    " if condicion else "FALLA ") + f"[{time.monotonic() - _inicio:5.1f} s] " + texto, flush=True)
    if not condicion:
        fallas.append(texto)


def entrar(app):
    """Signs in with the stand-in's demo account and waits for the home screen,
    however long the sign-in takes; whether it came."""
    pulsar(girar(ESPERA, lambda: buscar(app, con_nombre(pyatspi.ROLE_PUSH_BUTTON, "Inicia sesión", True))))
    usuario = girar(ESPERA, lambda: buscar(app, con_nombre(pyatspi.ROLE_TEXT, "Correo o usuario")))
    clave = buscar(app, lambda o: o.getRole() in (pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_TEXT)
                   and o.name == "Contraseña" and mostrado(o))
    escribir(usuario, "maria.salazar@salazarasociados.ec")
    escribir(clave, "Quito-2024")
    app.clear_cache()
    pulsar(pyatspi.findAllDescendants(app, con_nombre(pyatspi.ROLE_PUSH_BUTTON, "Iniciar sesión"))[-1])
    inicio = girar(ESPERA, lambda: buscar(app, con_nombre(pyatspi.ROLE_TEXT, CAJA_DEL_INICIO)))
    comprobar(inicio is not None, "tras la entrada, el inicio se muestra")
    return inicio is not None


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


TOPE_DE_PARADAS = 700  # a ceiling: each walk ends when the focus comes back where it started


class Foco:
    """The keyboard focus as the bus reports it: (name, role, object) of each object
    that took it, in order."""

    def __init__(self):
        self.tomas = []
        pyatspi.Registry.registerEventListener(self._anotar, "object:state-changed:focused")

    def _anotar(self, evento):
        if not evento.detail1:
            return
        fuente = evento.source
        # A program too busy to answer within the bus's time limit is asked again: a
        # focus dropped here would be a stop the walk never saw.
        fin = time.monotonic() + ESPERA
        while True:
            try:
                self.tomas.append((fuente.name or "", fuente.getRole(), fuente))
                return
            except GLib.GError as e:
                if "Did not receive a reply" not in str(e) or time.monotonic() > fin:
                    return
            except Exception:
                return  # gone before it could be asked

    def tras(self, tecla, con_mayusculas=False):
        """Presses `tecla` and waits for the object the focus rests on; None when none takes it.
        A widget that paints its controls is told focused first, then the control inside it,
        once the program is back in its event loop: a question asked of the program then is
        answered after that second focus, and the bus delivers them in that order. The focus
        rests when a question brings no new focus with its answer, however slow the machine."""
        antes = len(self.tomas)
        teclear(tecla, con_mayusculas)
        if girar(ESPERA, lambda: len(self.tomas) > antes) is None:
            return None
        while True:
            visto = len(self.tomas)
            estado(self.tomas[-1][2], pyatspi.STATE_FOCUSED)
            drenar()
            if len(self.tomas) == visto:
                return self.tomas[-1]

    def hasta(self, cumple, tope=TOPE_DE_PARADAS, vistas=None, atras=False):
        """Tabs (backwards with `atras`: Shift+Tab) until the focus is on an object `cumple`
        holds for; that object, else None. The stops passed on the way go to `vistas`."""
        for _ in range(tope):
            parada = self.tras(TAB, con_mayusculas=atras)
            if parada is None:
                return None
            if vistas is not None:
                vistas.append(parada)
            if cumple(parada):
                return parada
        return None

    def recorrer(self):
        """Tabs from where the focus is until it is back on the first stop: the stops in order."""
        paradas = []
        for _ in range(TOPE_DE_PARADAS):
            parada = self.tras(TAB)
            if parada is None or (paradas and parada[2] == paradas[0][2]):
                break
            paradas.append(parada)
        return paradas


_servicio = None
_quira = None


def quira_vivo():
    """Whether the Quira of `quira_en_el_bus` still runs."""
    return _quira is not None and _quira.poll() is None


def soltar_al_asistente():
    """Lets the stand-in's held answers go on (see `quira_en_el_bus`)."""
    _servicio.stdin.write(b"\n")
    _servicio.stdin.flush()


def soltando(cumple):
    """`cumple`, with the held answers let go before each look: an answer may reach its
    first text, and be held, after an earlier release found nothing to let go."""
    def mira():
        soltar_al_asistente()
        return cumple()
    return mira


@contextlib.contextmanager
def quira_en_el_bus(prefijo, servicio_con=(), sostener=False):
    """Starts the stand-in (with the options `servicio_con`) and Quira against it in a
    home of their own and yields Quira's application on the bus, its window holding
    the keyboard; None when it never shows. With `sostener`, each answer of the
    stand-in's assistant stops at its first text (and a dropped connection lasts)
    until `soltar_al_asistente()`. Both programs end when the block does."""
    global _servicio, _quira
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
    opciones = [*servicio_con, *(["--sostener"] if sostener else [])]
    servicio = subprocess.Popen([SERVICIO, "--puerto", str(puerto), *opciones], env=entorno,
                                stdin=subprocess.PIPE, stdout=subprocess.DEVNULL)
    _servicio = servicio
    # Quira asks the stand-in for its server as it starts: on a busy machine the
    # stand-in may still be building its demo data, and a refused connection there
    # leaves Quira on its start-up failure, not the screen the script expects.
    comprobar(girar(ESPERA, lambda: servicio.poll() is None and escucha(puerto)) is not None,
              "el servicio de prueba escucha")
    quira = subprocess.Popen([PROGRAMA], env=entorno)
    _quira = quira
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
        servicio.stdin.close()
        servicio.terminate()
        for p in (quira, servicio):
            try:
                p.wait(10)
            except subprocess.TimeoutExpired:
                p.kill()
