#!/usr/bin/env bash
# Builds the Debian package with CPack and prints its path. By default from the release build
# (configured when missing); an existing build folder given as argument is packaged as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/quietly.sh
bash scripts/setup.sh
dir=${1:-build/release}
if [ ! -f "$dir/CMakeCache.txt" ]; then
  quietly "configuring $dir" cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLANT_TESTS=OFF -DPLANT_BENCH=OFF
fi
quietly "building $dir" cmake --build "$dir" -j "$(nproc)"
quietly "packaging $dir" sh -c 'cd "$1" && cpack -G DEB' cpack "$dir"
ls -t "$dir"/antemortem-module_*.deb | head -n 1
