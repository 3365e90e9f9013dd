#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UBSan, and runs every test;
# then builds the fuzz targets with clang and runs each a short while (probar_fuzz.sh).
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
QUIRA_FUZZ=1 "$raiz/scripts/instalar.sh"

build="$raiz/build-pruebas"
. "$raiz/scripts/cache_de_compilacion.sh"
cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUIRA_SANITIZERS=ON "${lanzador[@]}"
cmake --build "$build" -j"$(nproc)"

export QT_QPA_PLATFORM=offscreen
# Qt keeps some allocations until exit on purpose; leaks are not what these runs look
# for, except in the tests that ask for it (quira_sin_fugas in tests/CMakeLists.txt).
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"

"$raiz/scripts/probar_fuzz.sh"
