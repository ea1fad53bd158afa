#!/usr/bin/env bash
# A private PostgreSQL server for tests and development: its data folder and Unix socket live in
# one temporary folder, it listens on no network address, and it runs as the postgres user
# (PostgreSQL refuses to run as root).
# FOLDER must be a folder of its own (it is handed to the postgres user).
#   scripts/pg-server.sh start FOLDER   # prints the URI of the server's "postgres" database
#   scripts/pg-server.sh stop FOLDER
set -euo pipefail

command=${1:-}
folder=${2:-}
if [ -z "$command" ] || [ -z "$folder" ]; then
  echo "usage: $0 start|stop FOLDER" >&2
  exit 2
fi
bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
folder=$(realpath -m -- "$folder")
# The postgres user may not enter the folder this was started from: its programs would say so.
cd /
as_postgres=()
[ "$(id -u)" -eq 0 ] && as_postgres=(runuser -u postgres --)

case "$command" in
  start)
    mkdir -p "$folder"
    [ "$(id -u)" -eq 0 ] && chown postgres: "$folder"
    if [ ! -f "$folder/data/PG_VERSION" ]; then
      "${as_postgres[@]}" "$bin/initdb" -D "$folder/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 >"$folder/initdb.log"
    fi
    "${as_postgres[@]}" "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w \
      -o "-k $folder -c listen_addresses='' -c fsync=off -c max_connections=40" start >/dev/null
    echo "postgresql://postgres@/postgres?host=$folder"
    ;;
  stop)
    "${as_postgres[@]}" "$bin/pg_ctl" -D "$folder/data" -m fast -w stop >/dev/null
    ;;
  *)
    echo "usage: $0 start|stop FOLDER" >&2
    exit 2
    ;;
esac
