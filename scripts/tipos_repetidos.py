#!/usr/bin/env python3
"""Fails when two headers define a class or struct of the same qualified name at
namespace scope: both would compile alone and clash in any file or program that
takes both (a multiple definition at link time, or an error at compile time).

    tipos_repetidos.py CARPETA...
"""
import pathlib
import re
import sys

_COMENTARIO = re.compile(r'//[^\n]*|/\*.*?\*/', re.S)
_TEXTO = re.compile(r'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'')
_CRUDO = re.compile(r'R"([^(\s]*)\(.*?\)\1"', re.S)
_TIPO = re.compile(r'(?<!enum )\b(class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(?:[A-Z_]+_EXPORT\s+)?([A-Za-z_]\w*)\s*(?:final\s*)?(?::[^;{]*)?\{')
_ESPACIO = re.compile(r'\bnamespace\s*([A-Za-z_][\w:]*)?\s*\{')
_PLANTILLA = re.compile(r'template\s*<[^;{]*>\s*$')


def tipos(texto):
    """Qualified names of the classes and structs defined at namespace scope."""
    texto = _CRUDO.sub('""', texto)
    texto = _COMENTARIO.sub(' ', texto)
    texto = _TEXTO.sub('""', texto)
    pila = []  # one entry per open brace: a namespace name, or None for anything else
    i = 0
    while i < len(texto):
        c = texto[i]
        if c == '{':
            antes = texto[max(0, texto.rfind(';', 0, i), texto.rfind('}', 0, i), texto.rfind('{', 0, i)):i + 1]
            m = _ESPACIO.search(antes)
            if m and m.end() == len(antes):
                pila.append(m.group(1) or '(anónimo)')
            else:
                pila.append(None)
                t = _TIPO.search(antes)
                if t and t.end() == len(antes) and all(p is not None for p in pila[:-1]):
                    if not _PLANTILLA.search(antes[:t.start()]):
                        yield '::'.join([p for p in pila[:-1]] + [t.group(2)])
        elif c == '}':
            if pila:
                pila.pop()
        i += 1


def main(carpetas):
    donde = {}
    for carpeta in carpetas:
        for cabecera in sorted(pathlib.Path(carpeta).rglob('*.h')):
            for nombre in set(tipos(cabecera.read_text(encoding='utf-8', errors='replace'))):
                donde.setdefault(nombre, []).append(str(cabecera))
    repetidos = {n: c for n, c in donde.items() if len(c) > 1}
    for nombre, cabeceras in sorted(repetidos.items()):
        print(f'{nombre} is defined in {len(cabeceras)} headers: {", ".join(cabeceras)}')
    if not donde:
        print('no header read', file=sys.stderr)
        return 2
    print(f'{len(donde)} types, {len(repetidos)} defined twice')
    return 1 if repetidos else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
