#!/usr/bin/env bash
# What archiving costs a demo day's whole headless report (query, pages, merge and, on side A,
# the record in the plant database): the same report with the archive on (A) and off (B,
# PLANT_ARCHIVE=off), paired A B A B by farm-bench, on SQLite and, given a server, on PostgreSQL.
# Each archived run adds a record of its own, as a clerk's runs do.
#   bench/archive/run.sh <build dir> [runs] [postgresql:// URI of a server's maintenance database]
set -euo pipefail
bin="$(cd "${1:?build dir}" && pwd)/bin"
runs="${2:-15}"
server="${3:-}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
day=$(date -d tomorrow +%d/%m/%Y)

paired() {  # label, database
  echo "== $1"
  # A document that cannot be written to standard output would end the run: it goes to a file.
  local report=("$bin/plant-host" report --db "$2" --date "$day" --language 1)
  farm-bench -n "$runs" --timeout 600 --vs "env TMPDIR=$work PLANT_ARCHIVE=off ${report[*]}" -- \
    env TMPDIR="$work" PLANT_ARCHIVE=on "${report[@]}"
  rm -rf "$work"/AnteMortem-*
}

"$bin/plantdb" create "$work/plant.db" >/dev/null 2>&1
paired "SQLite, demo day $day" "$work/plant.db"
echo "records written: $("$bin/plant-host" archive list --db "$work/plant.db" | wc -l)"

if [ -n "$server" ]; then
  uri="${server/\/postgres\?//plant_bench_archive_$$?}"
  "$bin/plantdb" create "$uri" >/dev/null 2>&1
  paired "PostgreSQL, demo day $day" "$uri"
  echo "records written: $("$bin/plant-host" archive list --db "$uri" | wc -l)"
  psql "$server" -qc "DROP DATABASE plant_bench_archive_$$ WITH (FORCE)"
fi
