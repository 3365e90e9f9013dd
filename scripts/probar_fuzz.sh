#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/, as the README's Fuzzing
# section does, and runs each a fixed number of inputs from its seeds (fuzz/semillas
# and its corpus folder under .fuzz/, where one was grown by hand): a crash, a
# sanitizer's report, a leak or an input that hangs fails. The test command runs it.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
QUIRA_FUZZ=1 "$raiz/scripts/instalar.sh"

build="$raiz/build-fuzz"
. "$raiz/scripts/cache_de_compilacion.sh"
CC=clang CXX=clang++ cmake -S "$raiz" -B "$build" -DQUIRA_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo "${lanzador[@]}"
cmake --build "$build" -j"$(nproc)"

# Inputs per target: the slowest reader takes about a minute of one core. A fixed
# seed makes a run the same every time, so that a failure is the code's and shows
# again; an input still running after 30 s hangs, however busy the machine.
vueltas=20000
opciones=(-runs="$vueltas" -seed=1 -timeout=30)
# Each target with its corpus folder under .fuzz/ and its own options, as in the README.
objetivos=(
  "fuzz_json json"
  "fuzz_eventos eventos"
  "fuzz_referencias referencias"
  "fuzz_marcado marcado -max_len=8192"
  "fuzz_citas citas -max_len=8192"
  "fuzz_piezas_del_texto piezas -max_len=8192"
)
# Leaks are looked for (the sanitizers' defaults), and undefined behaviour stops the run.
unset ASAN_OPTIONS
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# What the runs find and add goes under the build folder, never into the corpus folders.
hallazgos="$build/hallazgos"
rm -rf "$hallazgos"
pids=()
for o in "${objetivos[@]}"; do
  read -r nombre carpeta suyas <<<"$o"
  nuevos="$hallazgos/$nombre"
  mkdir -p "$nuevos"
  corpus=("$raiz/fuzz/semillas")
  [ -d "$raiz/.fuzz/$carpeta" ] && corpus+=("$raiz/.fuzz/$carpeta")
  # shellcheck disable=SC2086 # a target's own options, split on purpose
  "$build/fuzz/$nombre" "${opciones[@]}" $suyas -artifact_prefix="$hallazgos/$nombre-" \
    "$nuevos" "${corpus[@]}" >"$hallazgos/$nombre.log" 2>&1 &
  pids+=($!)
done

fallidos=()
for i in "${!objetivos[@]}"; do
  nombre=${objetivos[i]%% *}
  if ! wait "${pids[i]}"; then
    fallidos+=("$nombre")
    echo "---- $nombre ($hallazgos/$nombre.log)"
    tail -n 80 "$hallazgos/$nombre.log"
  fi
done
if [ ${#fallidos[@]} -gt 0 ]; then
  echo "Fuzz: fallaron ${fallidos[*]}; la entrada que falla queda en $hallazgos/" >&2
  exit 1
fi
echo "Fuzz: ${#objetivos[@]} objetivos, $vueltas entradas cada uno, sin fallos"
