#!/usr/bin/env bash
# Builds the module, creates the embedded demo plant database once, and runs the host program:
# the report window when a display is there, otherwise the headless report for tomorrow.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLANT_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)"
bin=build/release/bin
db=${PLANT_DEMO_DB:-build/plant-demo.db}
[ -f "$db" ] || "$bin/plantdb" create "$db"
exec "$bin/plant-host" --db "$db" "$@"
