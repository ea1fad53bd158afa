#!/usr/bin/env bash
# The headless report of large days on the embedded database and on a private PostgreSQL server,
# the same seed and days on both, in paired runs (SQLite, PostgreSQL, SQLite, PostgreSQL ...):
# wall time (to the millisecond), plant-host's own CPU time and peak memory of each run, then the
# medians and their ratio per size (the server's work shows in the wall time only). Each pair also
# times plant-host check (connection, session rows, load, hand-over, release) on both: a report run
# less that is what the report itself costs, without what the host does to open a new session. And
# five reports in one run (--cycles 5, one connection): a quarter of the difference to one report is
# what each later report costs the clerk, on a session the server has already warmed.
#   bench/postgresql/run.sh <build dir, Release> [pairs, 5 by default] [lots per day ..., 1000 10000 by default]
# A size of 50000 gives the scaling line (its days take minutes to fill on the server).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
bin="$(cd "${1:?build dir}" && pwd)/bin"
pairs=${2:-5}
shift $(($# < 2 ? $# : 2))
sizes=("$@")
[ $# -eq 0 ] && sizes=(1000 10000)
source "$root/bench/support/large-days.sh"

declare -A seconds cpus
run() {  # label, database, plant-host's command and options
  local label=$1 database=$2 measured s cpu kb
  shift 2
  measured=$(/usr/bin/python3 "$root/bench/support/measure.py" env TMPDIR="$work" "$bin/plant-host" "$@" --db "$database")
  read -r s cpu kb <<<"$measured"
  seconds[$label]+="$s "
  cpus[$label]+="$cpu "
  printf '%-18s %7.3f s  CPU %6.3f s  peak %6.1f MB\n' "$label" "$s" "$cpu" "$(echo "$kb/1024" | bc -l)"
}
median() { tr ' ' '\n' <<<"$1" | grep . | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
for i in "${!sizes[@]}"; do
  for ((p = 0; p < pairs; p++)); do
    day=$(date -d "$(day_of "$i")" +%d/%m/%Y)
    run "SQLite ${sizes[$i]}" "$work/plant.db" report --date "$day"
    run "PostgreSQL ${sizes[$i]}" "$uri" report --date "$day"
    run "SQLite ${sizes[$i]} x5" "$work/plant.db" report --date "$day" --cycles 5
    run "PostgreSQL ${sizes[$i]} x5" "$uri" report --date "$day" --cycles 5
    run "SQLite check" "$work/plant.db" check
    run "PostgreSQL check" "$uri" check
  done
done
c=$(median "${seconds[SQLite check]}")
d=$(median "${seconds[PostgreSQL check]}")
printf 'check         median SQLite %7.3f s  PostgreSQL %7.3f s\n' "$c" "$d"
for n in "${sizes[@]}"; do
  a=$(median "${seconds[SQLite $n]}")
  b=$(median "${seconds[PostgreSQL $n]}")
  printf 'lots %6d  median SQLite %7.3f s (CPU %.3f)  PostgreSQL %7.3f s (CPU %.3f)  ratio %5.2fx\n' \
    "$n" "$a" "$(median "${cpus[SQLite $n]}")" "$b" "$(median "${cpus[PostgreSQL $n]}")" "$(echo "$b/$a" | bc -l)"
  printf '              the report less the check: SQLite %7.3f s  PostgreSQL %7.3f s  ratio %5.2fx\n' \
    "$(echo "$a - $c" | bc -l)" "$(echo "$b - $d" | bc -l)" "$(echo "($b - $d) / ($a - $c)" | bc -l)"
  e=$(echo "($(median "${seconds[SQLite $n x5]}") - $a) / 4" | bc -l)
  f=$(echo "($(median "${seconds[PostgreSQL $n x5]}") - $b) / 4" | bc -l)
  printf '              each later report of the session: SQLite %7.3f s  PostgreSQL %7.3f s  ratio %5.2fx\n' \
    "$e" "$f" "$(echo "$f / $e" | bc -l)"
done
