#!/usr/bin/env bash
# Builds the Debian package with CPack and prints its path. By default from the release build
# (configured when missing); an existing build folder given as argument is packaged as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
dir=${1:-build/release}
if [ ! -f "$dir/CMakeCache.txt" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLANT_TESTS=OFF -DPLANT_BENCH=OFF >/dev/null
fi
cmake --build "$dir" -j "$(nproc)" >/dev/null
(cd "$dir" && cpack -G DEB >/dev/null)
ls -t "$dir"/antemortem-module_*.deb | head -n 1
