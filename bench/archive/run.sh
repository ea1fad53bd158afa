#!/usr/bin/env bash
# What archiving and signing cost a demo day's whole headless report (query, pages, merge and, on
# side A, the record in the plant database): the same report with the archive on (A) and off (B,
# PLANT_ARCHIVE=off), then signed and archived (A) against neither (B), paired A B A B by
# farm-bench, on SQLite and, given a server, on PostgreSQL. Each archived run adds a record of its
# own, as a clerk's runs do. The signer's certificate is made here, by a CA of the benchmark's own.
#   bench/archive/run.sh <build dir> [runs] [postgresql:// URI of a server's maintenance database]
set -euo pipefail
bin="$(cd "${1:?build dir}" && pwd)/bin"
runs="${2:-15}"
server="${3:-}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
day=$(date -d tomorrow +%d/%m/%Y)

openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/ca.key" -out "$work/ca.pem" -days 2 -subj "/CN=Bench CA" 2>/dev/null
openssl req -newkey rsa:2048 -nodes -keyout "$work/signer.key" -out "$work/signer.csr" -subj "/CN=Bench Signer" 2>/dev/null
openssl x509 -req -in "$work/signer.csr" -CA "$work/ca.pem" -CAkey "$work/ca.key" -CAcreateserial -out "$work/signer.pem" -days 2 2>/dev/null
openssl pkcs12 -export -inkey "$work/signer.key" -in "$work/signer.pem" -certfile "$work/ca.pem" -out "$work/signer.p12" -passout pass:bench
signing=("PLANT_SIGN_CERT=$work/signer.p12" PLANT_SIGN_PASSWORD=bench)

paired() {  # label, database, settings of side A...
  echo "== $1"
  local db="$2"
  shift 2
  # A document that cannot be written to standard output would end the run: it goes to a file.
  local report=("$bin/plant-host" report --db "$db" --date "$day" --language 1)
  farm-bench -n "$runs" --timeout 900 --vs "env TMPDIR=$work PLANT_ARCHIVE=off ${report[*]}" -- \
    env TMPDIR="$work" PLANT_ARCHIVE=on "$@" "${report[@]}"
  rm -rf "$work"/AnteMortem-*
}

"$bin/plantdb" create "$work/plant.db" >/dev/null 2>&1
paired "SQLite, demo day $day, archived" "$work/plant.db"
paired "SQLite, demo day $day, signed and archived" "$work/plant.db" "${signing[@]}"
echo "records written: $("$bin/plant-host" archive list --db "$work/plant.db" | wc -l)"

if [ -n "$server" ]; then
  uri="${server/\/postgres\?//plant_bench_archive_$$?}"
  "$bin/plantdb" create "$uri" >/dev/null 2>&1
  paired "PostgreSQL, demo day $day, archived" "$uri"
  paired "PostgreSQL, demo day $day, signed and archived" "$uri" "${signing[@]}"
  echo "records written: $("$bin/plant-host" archive list --db "$uri" | wc -l)"
  psql "$server" -qc "DROP DATABASE plant_bench_archive_$$ WITH (FORCE)"
fi
