#!/usr/bin/env bash
# Time and peak memory of `soap-contracts call` on each hostile answer and input of the tests'
# SOAP service (tests/soap_client/soap_server.py), one run each, and of three clients reading an
# endless body on one core together. Prints: case, exit status, seconds, peak MiB, message.
#   bench/soap_client/hostile.sh <build dir with soap-contracts> [time limit, default 5]
set -euo pipefail
bin="$(cd "${1:?build dir}" && pwd)/bin"
limit="${2:-5}"
here="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d)
server=
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

/usr/bin/python3 "$here/../../tests/soap_client/soap_server.py" --lifetime 600 >"$work/port" &
server=$!
while ! [ -s "$work/port" ]; do sleep 0.1; done
base="http://127.0.0.1:$(head -1 "$work/port" | cut -d' ' -f2)"
mkfifo "$work/fifo"

# name, then the arguments after "call"
run() {
  local name=$1 status=0
  shift
  /usr/bin/time -f '%e %M' -o "$work/time" "$bin/soap-contracts" call "$@" >"$work/out" 2>"$work/err" || status=$?
  report "$name" "$status"
}

report() {  # name, exit status: one line from the last timing and standard error
  local seconds kb
  read -r seconds kb < <(tail -1 "$work/time")
  printf '%-22s exit %s  %6s s  %5s MiB  %s\n' "$1" "$2" "$seconds" "$(( kb / 1024 ))" "$(head -c 150 "$work/err" | tr '\n' ' ')"
}

cargas=(ICargas BuscarCargasPorTransportador --timeout "$limit" --url)
for path in endless-chunked gzip-bomb trickle two-lengths slow-to-read fault-huge bad-value-huge http500-escapes; do
  run "$path" "${cargas[@]}" "$base/$path"
done
run "slow-to-read, 0.5 s" ICargas BuscarCargasPorTransportador --timeout 0.5 --url "$base/slow-to-read"
run "params /dev/zero" ISDMCep ConsultaCep --url "$base/cep" --params /dev/zero
run "params fifo" ISDMCep ConsultaCep --url "$base/cep" --params "$work/fifo"
run "timeout nan" ISDMCep ConsultaCep --url "$base/cep" --timeout nan
status=0
/usr/bin/time -f '%e %M' -o "$work/time" "$bin/soap-contracts" call ISDMCep ConsultaCep --url "$base/cep" >/dev/full 2>"$work/err" \
  || status=$?
report ">/dev/full" "$status"

echo "three clients on one core, endless chunked body:"
for i in 1 2 3; do
  taskset -c 0 /usr/bin/time -f '%e s %M KiB' -o "$work/three-$i" "$bin/soap-contracts" call "${cargas[@]}" "$base/endless-chunked" \
    >/dev/null 2>&1 &
done
wait
for i in 1 2 3; do echo "  client $i: $(cat "$work/three-$i" | tail -1)"; done
