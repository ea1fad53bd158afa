#!/usr/bin/env bash
# End to end through the headless run (query, front and back page, merge): a day of the demo
# data and a 1,000-lot stress day, three runs each (the machine is shared: compare the best).
# Prints wall time and peak memory of each plant-host run.
#   bench/antemortem/run.sh <build dir, Release>
set -euo pipefail
bin="$(cd "${1:?build dir}" && pwd)/bin"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tomorrow=$(date -d tomorrow +%d/%m/%Y)
stress_day=$(date -d '+30 days' +%Y-%m-%d)
"$bin/plantdb" create "$work/plant.db" >/dev/null 2>&1
"$bin/plantdb" stress "$work/plant.db" --date "$stress_day" --lots 1000 >/dev/null 2>&1

measure() {  # label, date
  for run in 1 2 3; do
    document=$(/usr/bin/time -f "%e %M" -o "$work/time" env TMPDIR="$work" QT_QPA_PLATFORM=offscreen \
      "$bin/plant-host" report --db "$work/plant.db" --date "$2")
    read -r seconds kb <"$work/time"
    pages=$(pdfinfo "$document" | awk '/^Pages/ {print $2}')
    printf '%-22s run %d: %6.2f s  peak %6.1f MB  %s pages\n' "$1" "$run" "$seconds" "$(echo "$kb/1024" | bc -l)" "$pages"
  done
}
measure "demo day ($tomorrow)" "$tomorrow"
measure "1,000-lot stress day" "$(date -d "$stress_day" +%d/%m/%Y)"
