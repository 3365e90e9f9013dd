#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and running Quira need,
# only when one of them is missing. Works as root or through sudo.
set -euo pipefail

paquetes=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-declarative-dev libxkbcommon-dev qt6-svg-dev
  qt6-pdf-dev libqt6pdfwidgets6 qt6-speech-dev qt6-speech-speechd-plugin
  speech-dispatcher-espeak-ng qt6-httpserver-dev
  qcoro-qt6-dev qtkeychain-qt6-dev libsimdjson-dev libbenchmark-dev poppler-utils
  qt6-multimedia-dev libpocketsphinx-dev pocketsphinx-en-us pocketsphinx-testdata
  xvfb xauth dbus-daemon desktop-file-utils python3
  qt6-translations-l10n python3-pyatspi at-spi2-core
)
if [ "${QUIRA_FUZZ:-0}" = 1 ]; then
  paquetes+=(clang libclang-rt-14-dev)
fi

faltan=()
for p in "${paquetes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltan+=("$p")
done
[ ${#faltan[@]} -eq 0 ] && exit 0

echo "Instalando: ${faltan[*]}"
sudo_=()
[ "$(id -u)" -ne 0 ] && sudo_=(sudo)
"${sudo_[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_[@]}" apt-get install -y -qq --no-install-recommends "${faltan[@]}"
