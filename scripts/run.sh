#!/usr/bin/env bash
# Builds the module, creates the embedded demo plant database (anew once it no longer holds today
# and tomorrow), and runs the host program:
# the report window when a display is there, otherwise the headless report for tomorrow (the
# report tells the inspection service the day before), printing the merged document's path.
# Arguments are passed to plant-host.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/quietly.sh
bash scripts/setup.sh
quietly "configuring build/release" cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLANT_TESTS=OFF -DPLANT_BENCH=OFF
quietly "building build/release" cmake --build build/release -j "$(nproc)"
bin=build/release/bin
db=${PLANT_DEMO_DB:-build/plant-demo.db}
packaging/plant-demo-db "$bin/plantdb" "$db"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin/plant-host" --db "$db" "$@"
fi
exec "$bin/plant-host" report --db "$db" --date "$(date -d tomorrow +%d/%m/%Y)" "$@"
