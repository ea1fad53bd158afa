#!/usr/bin/env bash
# Peak memory (maximum resident set) of the headless report on large days, on the embedded
# database and on a private PostgreSQL server filled with the same seed and days, in paired runs
# against the same day (A B A B ...); medians per size and back end.
#   bench/memory/run.sh <build dir> [pairs, 3 by default] [lots per day ..., 1000 10000 by default]
# A size of 50000 (slow: minutes to fill on the server) gives the goal's day. With BASELINE set
# to another build dir, A is that build and B this one, on each back end; without it A is SQLite
# and B PostgreSQL.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
bin="$(cd "${1:?build dir}" && pwd)/bin"
base="${BASELINE:+$(cd "$BASELINE" && pwd)/bin}"
pairs=${2:-3}
shift $(($# < 2 ? $# : 2))
sizes=("$@")
[ $# -eq 0 ] && sizes=(1000 10000)
source "$root/bench/support/large-days.sh"

# The sides of a pair, each "label|program folder|database".
if [ -n "$base" ]; then
  sides=("SQLite A|$base|$work/plant.db" "SQLite B|$bin|$work/plant.db"
         "PostgreSQL A|$base|$uri" "PostgreSQL B|$bin|$uri")
else
  sides=("SQLite|$bin|$work/plant.db" "PostgreSQL|$bin|$uri")
fi
declare -A peaks
run() {  # label, program folder, database, day, lots
  /usr/bin/time -f "%M" -o "$work/time" env TMPDIR="$work" QT_QPA_PLATFORM=offscreen \
    "$2/plant-host" report --db "$3" --date "$(date -d "$4" +%d/%m/%Y)" >/dev/null 2>"$work/err" ||
    { cat "$work/err" >&2; exit 1; }
  local mib
  mib=$(echo "$(cat "$work/time")/1024" | bc -l)
  peaks["$1 $5"]+="$mib "
  printf '%-14s %6d lots  peak %6.1f MiB\n' "$1" "$5" "$mib"
}
median() { tr ' ' '\n' <<<"$1" | grep . | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
for i in "${!sizes[@]}"; do
  for ((p = 0; p < pairs; p++)); do
    for side in "${sides[@]}"; do
      IFS='|' read -r label folder db <<<"$side"
      run "$label" "$folder" "$db" "$(day_of "$i")" "${sizes[$i]}"
    done
  done
done
for n in "${sizes[@]}"; do
  line=$(printf 'lots %6d  median peak' "$n")
  for side in "${sides[@]}"; do
    label=${side%%|*}
    line+=$(printf '  %s %6.1f MiB' "$label" "$(median "${peaks[$label $n]}")")
  done
  echo "$line"
done
