# Sourced by the benches of large days, after they set root, bin and sizes: a temporary folder
# ($work), a private PostgreSQL server (its plant database's URI in $uri) stopped and removed on
# exit, and one stress day per size on the embedded database ($work/plant.db) and on the server,
# filled with the same seed; `day_of I` prints the day of the I-th size.
work=$(mktemp -d /tmp/plant-bench.XXXXXX)
server=$(mktemp -d /tmp/plant-bench-server.XXXXXX)  # its own folder: the server's user must reach it
stop() {
  bash "$root/scripts/pg-server.sh" stop "$server" >/dev/null 2>&1 || true
  rm -rf "$work" "$server"
}
trap stop EXIT
uri="$(bash "$root/scripts/pg-server.sh" start "$server" | sed 's|/postgres?|/plant?|')"
day_of() { date -d "2027-01-14 + $1 day" +%F; }  # after the demo days around 2026-12-15
for db in "$work/plant.db" "$uri"; do
  "$bin/plantdb" create "$db" --seed 1 --today 2026-12-15 >/dev/null 2>&1
  for i in "${!sizes[@]}"; do
    "$bin/plantdb" stress "$db" --date "$(day_of "$i")" --lots "${sizes[$i]}" >/dev/null 2>&1
  done
done
