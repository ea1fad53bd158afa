#!/usr/bin/env bash
# Builds the Debian package from debian/ with dpkg-buildpackage (debhelper, CMake) and prints the
# path of the .deb. The packages land in build/package (or the folder given), dpkg's build in
# build/debian; SOURCE_DATE_EPOCH comes from debian/changelog, so two builds give the same files.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/quietly.sh
bash scripts/setup.sh
out=$(realpath -m "${1:-build/package}")
mkdir -p "$out"
version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg-architecture -q DEB_HOST_ARCH)
PLANT_DEB_DIR=$out quietly "building the package" dpkg-buildpackage -b --no-sign -jauto \
  --buildinfo-file="$out/antemortem-module_${version}_$arch.buildinfo" \
  --changes-file="$out/antemortem-module_${version}_$arch.changes" \
  --buildinfo-option=-u"$out" --changes-option=-u"$out" \
  --post-clean
echo "$out/antemortem-module_${version}_$arch.deb"
