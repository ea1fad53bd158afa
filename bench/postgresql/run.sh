#!/usr/bin/env bash
# The headless report of large days on the embedded database and on a private PostgreSQL server,
# the same seed and days on both, in paired runs (SQLite, PostgreSQL, SQLite, PostgreSQL ...):
# wall time (to the millisecond), plant-host's own CPU time and peak memory of each run, then the
# medians and their ratio per size with the spread of the single pairs' ratios (the server's work
# shows in the wall time only). Each pair also runs five reports in one host session (--cycles 5,
# one connection, each cycle timed by plant-host in plant.host): its first cycle is the clerk's
# first report on a connection the management system has open (the server session still cold),
# the median of the others each later report.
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

declare -A seconds cpus firsts laters
# A pause before each run: the server process of the run before may still be ending (a large day's
# memory given back), on the processor this run would otherwise share with it.
settle() { sleep 0.5; }
run() {  # label, database, plant-host's command and options
  local label=$1 database=$2 measured s cpu kb
  shift 2
  settle
  measured=$(/usr/bin/python3 "$root/bench/support/measure.py" env TMPDIR="$work" "$bin/plant-host" "$@" --db "$database")
  read -r s cpu kb <<<"$measured"
  seconds[$label]+="$s "
  cpus[$label]+="$cpu "
  printf '%-18s %7.3f s  CPU %6.3f s  peak %6.1f MB\n' "$label" "$s" "$cpu" "$(echo "$kb/1024" | bc -l)"
}
median() { tr ' ' '\n' <<<"$1" | grep . | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
session() {  # label, database, plant-host's options for report
  local label=$1 database=$2 cycles first later
  shift 2
  settle
  cycles=$(env QT_LOGGING_RULES="plant.host.debug=true" TMPDIR="$work" "$bin/plant-host" report "$@" --db "$database" \
             --cycles 5 2>&1 >/dev/null | sed -n 's/^plant.host: cycle \([0-9]*\) took \([0-9.]*\) ms$/\1 \2/p')
  first=$(awk '$1 == 1 {print $2 / 1000}' <<<"$cycles")
  later=$(median "$(awk '$1 > 1 {print $2 / 1000}' <<<"$cycles" | tr '\n' ' ')")
  firsts[$label]+="$first "
  laters[$label]+="$later "
  printf '%-18s first report %7.3f s  each later one %7.3f s\n' "$label" "$first" "$later"
}
# The ratio of each pair, PostgreSQL / SQLite (the pairs ran side by side, so drift of the machine
# falls on both of a pair): the lowest, the median and the highest, as the spread of the figure.
spread() {
  paste -d/ <(tr ' ' '\n' <<<"$2" | grep .) <(tr ' ' '\n' <<<"$1" | grep .) | bc -l | sort -n |
    awk '{a[NR]=$1} END {printf "pairs %.2f / %.2f / %.2fx", a[1], a[int((NR+1)/2)], a[NR]}'
}
ratio() {
  printf '%7.3f s  PostgreSQL %7.3f s  ratio %5.2fx  (%s)' "$(median "$1")" "$(median "$2")" \
    "$(echo "$(median "$2")/$(median "$1")" | bc -l)" "$(spread "$1" "$2")"
}
for i in "${!sizes[@]}"; do
  for ((p = 0; p < pairs; p++)); do
    day=$(date -d "$(day_of "$i")" +%d/%m/%Y)
    run "SQLite ${sizes[$i]}" "$work/plant.db" report --date "$day"
    run "PostgreSQL ${sizes[$i]}" "$uri" report --date "$day"
    session "SQLite ${sizes[$i]}" "$work/plant.db" --date "$day"
    session "PostgreSQL ${sizes[$i]}" "$uri" --date "$day"
  done
done
for n in "${sizes[@]}"; do
  printf 'lots %6d  median CPU of plant-host: SQLite %.3f s  PostgreSQL %.3f s\n' \
    "$n" "$(median "${cpus[SQLite $n]}")" "$(median "${cpus[PostgreSQL $n]}")"
  printf '              a run of its own:          SQLite %s\n' "$(ratio "${seconds[SQLite $n]}" "${seconds[PostgreSQL $n]}")"
  printf '              first report of a session: SQLite %s\n' "$(ratio "${firsts[SQLite $n]}" "${firsts[PostgreSQL $n]}")"
  printf '              each later report of it:   SQLite %s\n' "$(ratio "${laters[SQLite $n]}" "${laters[PostgreSQL $n]}")"
done
