#!/usr/bin/env bash
# The whole headless run (query, front and back page, merge) against the ReportLab peer drawing
# the front page of as many lots, alternating A B A B in one run; medians of wall time and peak
# memory per side.
#   bench/antemortem/paired.sh <build dir, Release> <peer script> [rounds] [lots...]
#   lots: "demo" for a day of the demo data, or a number of lots on a stress day
set -euo pipefail
bin="$(cd "${1:?build dir}" && pwd)/bin"
peer="${2:?peer script}"
rounds="${3:-3}"
shift $(( $# < 3 ? $# : 3 ))
sizes=("$@")
[ ${#sizes[@]} -eq 0 ] && sizes=(demo 1000 10000)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

source "$(dirname "$0")/../support/median.sh"

timed() {  # output file, command...
  local out=$1
  shift
  /usr/bin/time -f "%e %M" -o "$work/time" "$@" >/dev/null 2>&1
  cat "$work/time" >>"$out"
}

for size in "${sizes[@]}"; do
  db="$work/plant-$size.db"
  "$bin/plantdb" create "$db" >/dev/null 2>&1
  if [ "$size" = demo ]; then
    day=$(date -d tomorrow +%d/%m/%Y)
    lots=$(sqlite3 "$db.vorta_pec" "select count(*) from lote_abate where data = '$(date -d tomorrow +%Y-%m-%d)'")
  else
    iso=$(date -d '+30 days' +%Y-%m-%d)
    "$bin/plantdb" stress "$db" --date "$iso" --lots "$size" >/dev/null 2>&1
    day=$(date -d "$iso" +%d/%m/%Y)
    lots=$(sqlite3 "$db.vorta_pec" "select count(*) from lote_abate where data = '$iso'")
  fi
  : >"$work/a" ; : >"$work/b"
  for _ in $(seq "$rounds"); do
    timed "$work/a" env TMPDIR="$work" QT_QPA_PLATFORM=offscreen "$bin/plant-host" report --db "$db" --date "$day"
    timed "$work/b" /usr/bin/python3 "$peer" --synthetic "$lots" "$work/peer.pdf"
  done
  a=$(cut -d' ' -f1 "$work/a" | median); b=$(cut -d' ' -f1 "$work/b" | median)
  am=$(cut -d' ' -f2 "$work/a" | median); bm=$(cut -d' ' -f2 "$work/b" | median)
  printf '%-6s %5s lots: plant-host %6.3f s %6.1f MiB | peer %6.3f s %6.1f MiB | ratio %.2f\n' \
    "$size" "$lots" "$a" "$(echo "$am/1024" | bc -l)" "$b" "$(echo "$bm/1024" | bc -l)" "$(echo "$a/$b" | bc -l)"
done
