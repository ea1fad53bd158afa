#!/usr/bin/env bash
# Installs every Debian package that building, running and testing need, only when one is missing.
set -euo pipefail

packages=(
  build-essential pkg-config cmake ninja-build
  qt6-base-dev qt6-tools-dev qt6-l10n-tools libqt6sql6-sqlite libsqlite3-dev sqlite3
  libqpdf-dev qpdf libssl-dev libxlsxwriter-dev libcairo2-dev libfontconfig-dev libfreetype-dev
  libpoppler-qt6-dev poppler-utils libgtest-dev libbenchmark-dev libsodium-dev
  libhpdf-dev python3-reportlab
  fonts-liberation2 fonts-dejavu-core xvfb xauth xdg-utils unzip time bc
  openbox xdotool x11-utils imagemagick
  dpkg-dev file clang libclang-rt-dev llvm
  qt6-translations-l10n
  python3-zeep python3-lxml openssl gsoap libgsoap-dev
  postgresql libqt6sql6-psql
  lintian desktop-file-utils help2man debhelper fakeroot
  zlib1g-dev libxml2-dev curl
  locales
)
# The programs' languages, which the tests run them in.
locales=(pt_BR.UTF-8 es_ES.UTF-8 en_US.UTF-8)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
missing_locales=()
for l in "${locales[@]}"; do
  locale -a 2>/dev/null | grep -qix "${l/UTF-8/utf8}" || missing_locales+=("$l")
done
[ ${#missing[@]} -eq 0 ] && [ ${#missing_locales[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "setup.sh: Debian packages or locales are missing and installing them needs root." >&2
    echo "Run this script as root (su -c 'bash scripts/setup.sh'), or install sudo and give this user" >&2
    echo "the right to use it, then run the command again. The packages: ${missing[*]}; the locales: ${missing_locales[*]}" >&2
    exit 1
  fi
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
if [ ${#missing_locales[@]} -gt 0 ]; then
  echo "Generating the locales: ${missing_locales[*]}"
  for l in "${missing_locales[@]}"; do
    grep -qx "$l UTF-8" /etc/locale.gen || echo "$l UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
  done
  $SUDO locale-gen >/dev/null
fi
