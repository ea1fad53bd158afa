#!/usr/bin/env bash
# The headless report of a 1,000-lot day on the embedded database and on a private PostgreSQL
# server, the same seed and day on both, in one paired run (SQLite, PostgreSQL, SQLite,
# PostgreSQL ...): wall time and peak memory of each plant-host run, then the medians.
#   bench/postgresql/run.sh <build dir, Release> [pairs, 5 by default]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
bin="$(cd "${1:?build dir}" && pwd)/bin"
pairs=${2:-5}
work=$(mktemp -d /tmp/plant-bench.XXXXXX)
server=$(mktemp -d /tmp/plant-bench-server.XXXXXX)  # its own folder: the server's user must reach it
stop() {
  bash "$root/scripts/pg-server.sh" stop "$server" >/dev/null 2>&1 || true
  rm -rf "$work" "$server"
}
trap stop EXIT
uri="$(bash "$root/scripts/pg-server.sh" start "$server" | sed 's|/postgres?|/plant?|')"
today=2026-12-15
stress_day=2027-01-14
for db in "$work/plant.db" "$uri"; do
  "$bin/plantdb" create "$db" --seed 1 --today "$today" >/dev/null 2>&1
  "$bin/plantdb" stress "$db" --date "$stress_day" --lots 1000 >/dev/null 2>&1
done

declare -A seconds
run() {  # label, database
  /usr/bin/time -f "%e %M" -o "$work/time" env TMPDIR="$work" QT_QPA_PLATFORM=offscreen \
    "$bin/plant-host" report --db "$2" --date "$(date -d "$stress_day" +%d/%m/%Y)" >/dev/null
  read -r s kb <"$work/time"
  seconds[$1]+="$s "
  printf '%-10s %6.2f s  peak %6.1f MB\n' "$1" "$s" "$(echo "$kb/1024" | bc -l)"
}
for ((i = 0; i < pairs; i++)); do
  run SQLite "$work/plant.db"
  run PostgreSQL "$uri"
done
for label in SQLite PostgreSQL; do
  printf 'median %-10s %s s\n' "$label" "$(tr ' ' '\n' <<<"${seconds[$label]}" | grep . | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')"
done
