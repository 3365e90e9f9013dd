#!/usr/bin/env bash
# Builds a Release tree of its own (build-medida/), runs every benchmark at its full
# sizes, one after another, and prints one table: each goal a benchmark checks against
# its measure, and how many are met. Run it on a quiet machine, before and after a
# change that touches speed.
#
#     scripts/medir.sh                    every benchmark
#     scripts/medir.sh radar bench_json   only these (with or without "bench_")
#
# The benchmarks are the CTest tests labelled "bench" (bench/CMakeLists.txt), run as
# there, without --corto. Each one's output goes to build-medida/medidas/<name>.txt,
# the table to build-medida/medidas/tabla.txt.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
"$raiz/scripts/instalar.sh"

build="$raiz/build-medida"
. "$raiz/scripts/cache_de_compilacion.sh"
cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "${lanzador[@]}" >/dev/null

if ! grep -q '^benchmark_DIR:PATH=/' "$build/CMakeCache.txt"; then
  echo "No hay benchmarks: falta Google Benchmark (libbenchmark-dev)." >&2
  exit 2
fi
# Every program under bench/ first: CTest names a test's command only once its
# program exists.
cmake --build "$build" -j"$(nproc)" --target bench/all

# The benchmarks' commands and environment, as CTest would run them.
lista="$build/medidas/benchmarks.json"
mkdir -p "$build/medidas"
ctest --test-dir "$build" -L bench --show-only=json-v1 >"$lista"

exec python3 - "$lista" "$build/medidas" "$@" <<'EOF'
import json, os, signal, subprocess, sys, time

lista, carpeta, pedidos = sys.argv[1], sys.argv[2], sys.argv[3:]
PLAZO = 3600  # seconds a benchmark may take before it counts as hung

pruebas = json.load(open(lista))["tests"]
if pedidos:
    nombres = {t["name"] for t in pruebas}
    faltan = [p for p in pedidos if p not in nombres and "bench_" + p not in nombres]
    if faltan:
        sys.exit("No hay benchmark " + ", ".join(faltan) + ". Los hay: " + ", ".join(sorted(nombres)))
    pruebas = [t for t in pruebas if t["name"] in pedidos or t["name"][len("bench_"):] in pedidos]


def propiedad(prueba, nombre, defecto):
    for p in prueba.get("properties", []):
        if p["name"] == nombre:
            return p["value"]
    return defecto


def entorno(prueba):
    e = dict(os.environ)
    for par in propiedad(prueba, "ENVIRONMENT", []):
        clave, _, valor = par.partition("=")
        e[clave] = valor
    for cambio in propiedad(prueba, "ENVIRONMENT_MODIFICATION", []):
        clave, _, orden = cambio.partition("=")
        como, _, valor = orden.partition(":")
        if como == "unset":
            e.pop(clave, None)
        elif como == "set":
            e[clave] = valor
    return e


filas = []  # benchmark, what, goal, measured, met
for prueba in pruebas:
    nombre = prueba["name"]
    orden = [a for a in prueba["command"] if a != "--corto"]
    print(f"\n== {nombre}: {' '.join(orden)}", flush=True)
    suyas = []
    comienzo = time.monotonic()
    with open(os.path.join(carpeta, nombre + ".txt"), "w") as registro:
        proceso = subprocess.Popen(orden, env=entorno(prueba), cwd=propiedad(prueba, "WORKING_DIRECTORY", None),
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT, start_new_session=True)
        vencido = False

        def vencer(*_):
            global vencido
            vencido = True
            os.killpg(proceso.pid, signal.SIGKILL)

        signal.signal(signal.SIGALRM, vencer)
        signal.alarm(PLAZO)
        try:
            for crudo in proceso.stdout:
                linea = crudo.decode("utf-8", "replace")
                registro.write(linea)
                campos = linea.rstrip("\n").split("\t")
                if campos[0] == "META" and len(campos) == 6:
                    suyas.append(campos[1:])
                else:
                    sys.stdout.write(linea)
                    sys.stdout.flush()
            estado = proceso.wait()
        except KeyboardInterrupt:
            os.killpg(proceso.pid, signal.SIGKILL)
            raise
        finally:
            signal.alarm(0)
    filas += suyas
    segundos = time.monotonic() - comienzo
    # A run that did not end as a benchmark ends (0: every goal met, 1: one missed)
    # is a row of its own, never met.
    fallo = None
    if vencido:
        fallo = f"sin terminar a los {PLAZO // 60} min"
    elif estado < 0:
        fallo = "señal " + signal.Signals(-estado).name
    elif estado > 1:
        fallo = f"estado {estado}"
    elif not suyas:
        fallo = "ninguna meta impresa"
    elif estado == 1 and all(f[4] == "sí" for f in suyas):
        fallo = "estado 1 con todas sus metas cumplidas"
    if fallo:
        filas.append([prueba["command"][0].rsplit("/", 1)[-1], "la ejecución de " + nombre, "termina", fallo, "no"])
    print(f"== {nombre}: {segundos:.0f} s, estado {estado}", flush=True)

cabecera = ["benchmark", "qué se mide", "meta", "medido", "cumple"]
anchos = [max(len(f[i]) for f in filas + [cabecera]) for i in range(5)]
texto = []
for f in [cabecera, ["-" * a for a in anchos]] + filas:
    texto.append("  ".join(c.ljust(a) if i < 4 else c for i, (c, a) in enumerate(zip(f, anchos))).rstrip())
cumplidas = sum(f[4] == "sí" for f in filas)
texto.append("")
texto.append(f"Metas cumplidas: {cumplidas} de {len(filas)}")
tabla = "\n".join(texto) + "\n"
print("\n" + tabla, end="")
with open(os.path.join(carpeta, "tabla.txt"), "w") as f:
    f.write(tabla)
EOF
