#!/usr/bin/env bash
# The headless report of a demo day with two builds, in pairs A B A B ... on one database, so
# that a change of load on the shared machine falls on both alike. Prints each run's wall time
# and the median of each build.
#   bench/antemortem/compare.sh <build dir A> <build dir B> [pairs, default 7]
set -euo pipefail
a="$(cd "${1:?build dir A}" && pwd)/bin"
b="$(cd "${2:?build dir B}" && pwd)/bin"
pairs=${3:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tomorrow=$(date -d tomorrow +%d/%m/%Y)
"$b/plantdb" create "$work/plant.db" >/dev/null 2>&1

run() {  # bin folder, label: one run, its wall time appended to $work/<label>
  mkdir -p "$work/tmp-$2"
  /usr/bin/time -f "%e" -o "$work/time" env TMPDIR="$work/tmp-$2" QT_QPA_PLATFORM=offscreen \
    "$1/plant-host" report --db "$work/plant.db" --date "$tomorrow" >/dev/null
  cat "$work/time" >>"$work/$2"
  printf '%s %s s\n' "$2" "$(cat "$work/time")"
}
source "$(dirname "$0")/../support/median.sh"

run "$a" A >/dev/null; run "$b" B >/dev/null; : >"$work/A"; : >"$work/B"  # warm the caches
for ((i = 1; i <= pairs; i++)); do run "$a" A; run "$b" B; done
echo "median A $(median <"$work/A") s, median B $(median <"$work/B") s over $pairs pairs (demo day $tomorrow)"
