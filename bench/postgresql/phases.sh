#!/usr/bin/env bash
# Where a report's time goes on each back end, as plant-host and the module time their own steps
# (their debug logs): opening the database, then a first and a second report on that connection
# (--cycles 2), each split into the query step (the statements and reading their rows), the front
# pages, the back page, parting and merging, and the rest of the cycle (session rows, load,
# hand-over, release, unload). The runs alternate SQLite and PostgreSQL on the same day; medians in
# milliseconds and the difference PostgreSQL - SQLite per phase.
#   bench/postgresql/phases.sh <build dir, Release> [runs, 7 by default] [lots of the day, 1000 by default]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
bin="$(cd "${1:?build dir}" && pwd)/bin"
runs=${2:-7}
sizes=("${3:-1000}")
source "$root/bench/support/large-days.sh"
source "$root/bench/support/median.sh"
day=$(date -d "$(day_of 0)" +%d/%m/%Y)

names=("opening the database"
       "first report: query" "  front pages" "  back page" "  parting and merging" "  the rest of the cycle" "  the whole cycle"
       "second report: query" "  front pages" "  back page" "  parting and merging" "  the rest of the cycle" "  the whole cycle")
# One run: the phases in the order of names, on one line.
phases() {
  sleep 0.5  # the server process of the run before may still be ending
  env QT_LOGGING_RULES="plant.host.debug=true;plant.report.debug=true" TMPDIR="$work" \
      "$bin/plant-host" report --date "$day" --db "$1" --cycles 2 2>&1 >/dev/null | awk '
    BEGIN { c = 0 }
    /^plant.host: opened the database in/ { open = $(NF - 1) }
    /^plant.report: step (query|front|back|merge) took/ { step[c, $3] = $(NF - 1) }
    /^plant.host: cycle [0-9]+ took/ { cycle[c++] = $(NF - 1) }
    END {
      if (c != 2) exit 1
      printf "%.3f", open
      for (i = 0; i < 2; i++) {
        known = step[i, "query"] + step[i, "front"] + step[i, "back"] + step[i, "merge"]
        printf " %.3f %.3f %.3f %.3f %.3f %.3f", step[i, "query"], step[i, "front"], step[i, "back"], step[i, "merge"],
          cycle[i] - known, cycle[i]
      }
      print ""
    }'
}
: >"$work/sqlite"
: >"$work/postgresql"
for ((r = 0; r < runs; r++)); do
  for side in sqlite postgresql; do
    database=$work/plant.db
    [ $side = postgresql ] && database=$uri
    phases "$database" >>"$work/$side" || { echo "phases.sh: a report on $side gave no two timed cycles" >&2; exit 1; }
  done
done
printf '%s lots, median of %s runs (ms)   SQLite  PostgreSQL  difference\n' "${sizes[0]}" "$runs"
for i in "${!names[@]}"; do
  s=$(awk -v f=$((i + 1)) '{print $f}' "$work/sqlite" | median)
  p=$(awk -v f=$((i + 1)) '{print $f}' "$work/postgresql" | median)
  printf '%-32s %8.1f  %10.1f  %+10.1f\n' "${names[$i]}" "$s" "$p" "$(echo "$p - $s" | bc -l)"
done
