#!/usr/bin/env bash
# The SOAP client against the libxml2 xmlReader floor, python3-zeep and curl, in one paired run
# (A B C A B C ..., medians):
#   - reading the answer of ICargas.BuscarCargasPorTransportador that wraps 1,000 loads
#     (2 orders of 2 invoices each): the runtime, one xmlReader pass over it (the floor), zeep
#     with the WSDL soap-contracts exports;
#   - calls per second on loopback, one keep-alive connection, against a Python server: the
#     runtime, zeep, and curl sending the same request in a --next loop (one connection);
#   - peak memory reading an answer of about 50 MiB: the runtime, the floor, zeep.
#   bench/soap_client/run.sh <build dir with soap_client_bench and soap-contracts> [pairs]
set -euo pipefail
bin="$(cd "${1:?build dir}" && pwd)/bin"
pairs="${2:-5}"
here="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d)
server=
trap '[ -n "$server" ] && kill "$server"; rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

source "$(dirname "$0")/../support/median.sh"

"$bin/soap-contracts" wsdl ICargas --address http://127.0.0.1:9/ICargas.svc >"$work/ICargas.wsdl" 2>/dev/null
"$bin/soap-contracts" request ICargas BuscarCargasPorTransportador >"$work/request.xml" 2>/dev/null
/usr/bin/python3 "$here/answer.py" write 1000 "$work/answer-1000.xml"
/usr/bin/python3 "$here/answer.py" write 2 "$work/answer-2.xml"
per_load=$(( $(stat -c %s "$work/answer-1000.xml") / 1000 ))
/usr/bin/python3 "$here/answer.py" write $(( 50 * 1024 * 1024 / per_load )) "$work/answer-50m.xml"

/usr/bin/python3 "$here/answer.py" serve "$work/answer-2.xml" >"$work/port" &
server=$!
while ! [ -s "$work/port" ]; do sleep 0.1; done
url="http://127.0.0.1:$(cut -d' ' -f2 "$work/port")/ICargas.svc"

# curl's side of the calls: COUNT requests in one invocation, one connection kept alive.
curl_calls() {
  local args=() i
  for (( i = 0; i < $1; i++ )); do
    [ $i -gt 0 ] && args+=(--next)
    args+=(-s -o /dev/null --http1.1 -H 'Content-Type: text/xml; charset=utf-8'
           -H 'SOAPAction: "http://tempuri.org/ICargas/BuscarCargasPorTransportador"' --data-binary @"$work/request.xml" "$url")
  done
  local start end
  start=$(date +%s.%N)
  curl "${args[@]}"
  end=$(date +%s.%N)
  echo "scale=1; $1 / ($end - $start)" | bc
}

peak() {  # the peak resident memory of a command, in KiB
  /usr/bin/time -f %M -o "$work/kb" "$@" >/dev/null
  cat "$work/kb"
}

for f in read-a read-f read-z calls-a calls-z calls-c peak-a peak-f peak-z; do : >"$work/$f"; done
for _ in $(seq "$pairs"); do
  "$bin/soap_client_bench" read "$work/answer-1000.xml" 3 >>"$work/read-a"
  "$bin/soap_client_xmlreader_floor" read "$work/answer-1000.xml" 3 >>"$work/read-f"
  /usr/bin/python3 "$here/zeep_side.py" read "$work/ICargas.wsdl" "$work/answer-1000.xml" 3 >>"$work/read-z"
  "$bin/soap_client_bench" calls "$url" 2000 >>"$work/calls-a"
  /usr/bin/python3 "$here/zeep_side.py" calls "$work/ICargas.wsdl" "$url" 500 >>"$work/calls-z"
  curl_calls 2000 >>"$work/calls-c"
  peak "$bin/soap_client_bench" peak "$work/answer-50m.xml" >>"$work/peak-a"
  peak "$bin/soap_client_xmlreader_floor" peak "$work/answer-50m.xml" >>"$work/peak-f"
  peak /usr/bin/python3 "$here/zeep_side.py" peak "$work/ICargas.wsdl" "$work/answer-50m.xml" >>"$work/peak-z"
done

for f in read-a read-f read-z calls-a calls-z calls-c peak-a peak-f peak-z; do declare "${f//-/_}=$(median <"$work/$f")"; done
mib() { echo $(( ${1%.*} / 1024 )); }
large=$(stat -c %s "$work/answer-50m.xml")
echo "pairs: $pairs; answer of 1,000 loads: $(( $(stat -c %s "$work/answer-1000.xml") / 1024 )) KiB; large answer: $(( large / 1048576 )) MiB"
printf 'read 1,000 loads (ms, median)    runtime %9s   libxml2 floor %9s   zeep %9s   runtime/floor %s   zeep/runtime %s\n' \
  "$read_a" "$read_f" "$read_z" "$(echo "scale=2; $read_a / $read_f" | bc)" "$(echo "scale=1; $read_z / $read_a" | bc)"
printf 'calls per second (keep-alive)    runtime %9s   curl --next   %9s   zeep %9s   runtime/curl  %s\n' \
  "$calls_a" "$calls_c" "$calls_z" "$(echo "scale=2; $calls_a / $calls_c" | bc)"
printf 'peak memory, large answer (MiB)  runtime %9s   libxml2 floor %9s   zeep %9s   runtime/answer %s\n' \
  "$(mib "$peak_a")" "$(mib "$peak_f")" "$(mib "$peak_z")" "$(echo "scale=2; $peak_a * 1024 / $large" | bc)"
