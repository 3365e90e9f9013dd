#!/usr/bin/env bash
# Installs what is missing, builds, starts the stand-in service on 127.0.0.1
# and opens Quira pointed at it. The service stops when the app closes.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
"$raiz/scripts/instalar.sh"

build="$raiz/build"
cmake -S "$raiz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(nproc)"

puerto=${QUIRA_PUERTO:-8787}
# QUIRA_SERVICIO: more options for the stand-in (its faults: --fallar, --lento).
# shellcheck disable=SC2086
"$build/servicio/quira-servicio" --puerto "$puerto" ${QUIRA_SERVICIO:-} &
servicio=$!
trap 'kill $servicio 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  (exec 3<>/dev/tcp/127.0.0.1/"$puerto") 2>/dev/null && break
  sleep 0.1
done

export QUIRA_DIRECTORIO="http://127.0.0.1:$puerto"
export QUIRA_WEB="http://127.0.0.1:$puerto"
"$build/host/quira" "$@"
