#!/usr/bin/env bash
# Installs what is missing, builds, starts the stand-in service on 127.0.0.1
# and opens Quira pointed at it. The service stops when the app closes.
# The stand-in's fault options (--fallar, --cortar, --romper, --colgar, --retener,
# --espera, --veces, each with its value) go to the stand-in; every other argument
# goes to the app.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
"$raiz/scripts/instalar.sh"

build="$raiz/build"
cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The program (with App, its modules and the PDF reader) and the stand-in alone: the
# tests and benchmarks are the test command's.
cmake --build "$build" -j"$(nproc)" --target quira quira-servicio

del_servicio=()
de_la_app=()
while [ $# -gt 0 ]; do
  case "$1" in
    --fallar=*|--cortar=*|--romper=*|--colgar=*|--retener=*|--espera=*|--veces=*)
      del_servicio+=("$1"); shift ;;
    --fallar|--cortar|--romper|--colgar|--retener|--espera|--veces)
      if [ $# -lt 2 ]; then echo "ejecutar.sh: $1 lleva un valor" >&2; exit 2; fi
      del_servicio+=("$1" "$2"); shift 2 ;;
    *)
      de_la_app+=("$1"); shift ;;
  esac
done

puerto=${QUIRA_PUERTO:-8787}
"$build/servicio/quira-servicio" --puerto "$puerto" ${del_servicio[@]+"${del_servicio[@]}"} &
servicio=$!
trap 'kill $servicio 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  (exec 3<>/dev/tcp/127.0.0.1/"$puerto") 2>/dev/null && break
  sleep 0.1
done
kill -0 "$servicio" 2>/dev/null || { echo "ejecutar.sh: el servicio de prueba no arrancó" >&2; exit 1; }

export QUIRA_DIRECTORIO="http://127.0.0.1:$puerto"
export QUIRA_WEB="http://127.0.0.1:$puerto"
"$build/host/quira" ${de_la_app[@]+"${de_la_app[@]}"}
