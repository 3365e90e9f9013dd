#!/usr/bin/env python3
"""Fails when a text the lawyer reads speaks to them as «usted»: every message of the
app, the host and the stand-in, and every demo answer, speaks to them as «tú».

Reads the string literals of the C++ sources (not their comments) and each line of
the other files (the demo answers in Markdown, their scripts in JSON), and looks for
the «usted» forms a message uses: the pronoun, the commands and requests ("vuelva a
intentarlo", "revise sus datos", "cuénteme"), and the possessive before what is the
reader's own ("su cuenta"). The same words also serve a third person ("que un
tribunal superior revise lo resuelto", "el escrito indique"): those uses are listed
in TERCERA_PERSONA, each as the words around it. The sign-in, account, search and
PDF texts that the app's design fixes word for word keep the form they were given:
they are listed in DADOS.

    trato_de_tu.py CARPETA...
"""
import pathlib
import re
import sys

# What comes first of a raw text, a text, a character or a comment: a "//" inside a
# text belongs to the text, a quote inside a comment or a character to them.
_PIEZA = re.compile(r'R"([^(\s]*)\((.*?)\)\1"|"((?:\\.|[^"\\\n])*)"|\'(?:\\.|[^\'\\\n])*\'|//[^\n]*|/\*.*?\*/', re.S)

_DE_USTED = re.compile(
    r'\b(?:'
    r'usted|ustedes'
    r'|vuelva|vuélvalo|intente|inténtelo|ingrese|verifique|revise|escriba|elija|espere|busque|encuentre'
    r'|consulte|quite|pulse|toque|seleccione|introduzca|compruebe|confirme|añada|agregue|abra|descargue'
    r'|guarde|pida|indique|interponga|señale|redacte|conserve|avise|cítela|cítelo|recuerde|asegúrese'
    r'|use|utilice|cambie|elimine|borre|escoja|marque|evite|tenga en cuenta'
    r'|ayudarle|darle|decirle|cuénteme|dígame|permítame|le dio|le hayan'
    r'|sus? (?:cuenta|contraseña|correo|usuario|datos|caso|consulta|sesión|perfil|plan|empresa|pregunta|unidad)'
    r')\b',
    re.I)

TERCERA_PERSONA = [
    'un tribunal superior revise lo resuelto',
    'el escrito indique',
    'se vuelva a resolver',
    'se encuentre',
    'se señale',
]

# Fixed word for word where the app's screens are designed; they say "usted" there.
DADOS = [
    'No pudimos iniciar sesión. Vuelva a intentarlo.',
    'No pudimos iniciar sesión. Revise sus datos.',
    'No pudimos crear la cuenta. Vuelva a intentarlo',
    'Su cuenta no tiene acceso. Consulte con quien le dio de alta.',
    'o su usuario',
    'No pudimos guardar tu perfil. Vuelva a intentarlo',
    'No pudimos cambiar la contraseña. Vuelva a intentarlo',
    'No pudimos eliminar tu cuenta. Vuelva a intentarlo',
    'No se pudo abrir el PDF. Vuelva a intentarlo.',
    'Encuentre el fallo que sostiene su caso',
    'Busque en los fallos…',
    'Busque dentro de estas causas…',
    'Busque dentro de esta norma…',
    'Busque una norma por su nombre…',
    'Busque un tratado por su nombre…',
    'Busque una resolución por su nombre…',
    'Busque en las absoluciones…',
    'Quite un filtro, o busque con otras palabras.',
]


def textos(archivo):
    """(line, text) of each text a reader may meet in the file."""
    contenido = archivo.read_text(encoding='utf-8', errors='replace')
    if archivo.suffix not in ('.cpp', '.h'):
        for numero, linea in enumerate(contenido.split('\n'), 1):
            yield numero, linea
        return
    for m in _PIEZA.finditer(contenido):
        texto = m.group(2) if m.group(2) is not None else m.group(3)
        if texto is not None:
            yield contenido.count('\n', 0, m.start()) + 1, texto


def permitido(texto, m):
    for frase in TERCERA_PERSONA + DADOS:
        for f in re.finditer(re.escape(frase), texto, re.I):
            if f.start() <= m.start() and m.end() <= f.end():
                return True
    return False


def main(carpetas):
    leidos = 0
    hallados = []
    for carpeta in carpetas:
        for archivo in sorted(pathlib.Path(carpeta).rglob('*')):
            if archivo.suffix not in ('.cpp', '.h', '.md', '.json', '.py', '.desktop') or not archivo.is_file():
                continue
            leidos += 1
            for numero, texto in textos(archivo):
                for m in _DE_USTED.finditer(texto):
                    if not permitido(texto, m):
                        hallados.append(f'{archivo}:{numero}: «{m.group(0)}» en «{texto.strip()[:160]}»')
    for h in hallados:
        print(h)
    if not leidos:
        print('no file read', file=sys.stderr)
        return 2
    print(f'{leidos} files, {len(hallados)} texts that say «usted»')
    return 1 if hallados else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
