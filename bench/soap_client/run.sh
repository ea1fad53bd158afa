#!/usr/bin/env bash
# The SOAP client against python3-zeep, in one paired run (A B A B ..., medians):
#   - reading the answer of ICargas.BuscarCargasPorTransportador that wraps 1,000 loads
#     (2 orders of 2 invoices each), zeep with the WSDL soap-contracts exports;
#   - calls per second on loopback, one keep-alive connection, against a Python server;
#   - peak memory reading an answer of about 50 MiB.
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
/usr/bin/python3 "$here/answer.py" write 1000 "$work/answer-1000.xml"
/usr/bin/python3 "$here/answer.py" write 2 "$work/answer-2.xml"
per_load=$(( $(stat -c %s "$work/answer-1000.xml") / 1000 ))
/usr/bin/python3 "$here/answer.py" write $(( 50 * 1024 * 1024 / per_load )) "$work/answer-50m.xml"

/usr/bin/python3 "$here/answer.py" serve "$work/answer-2.xml" >"$work/port" &
server=$!
while ! [ -s "$work/port" ]; do sleep 0.1; done
url="http://127.0.0.1:$(cut -d' ' -f2 "$work/port")/ICargas.svc"

: >"$work/read-a"; : >"$work/read-b"; : >"$work/calls-a"; : >"$work/calls-b"; : >"$work/peak-a"; : >"$work/peak-b"
for _ in $(seq "$pairs"); do
  "$bin/soap_client_bench" read "$work/answer-1000.xml" 3 >>"$work/read-a"
  /usr/bin/python3 "$here/zeep_side.py" read "$work/ICargas.wsdl" "$work/answer-1000.xml" 3 >>"$work/read-b"
  "$bin/soap_client_bench" calls "$url" 500 >>"$work/calls-a"
  /usr/bin/python3 "$here/zeep_side.py" calls "$work/ICargas.wsdl" "$url" 500 >>"$work/calls-b"
  /usr/bin/time -f %M -o "$work/kb" "$bin/soap_client_bench" peak "$work/answer-50m.xml" >/dev/null
  cat "$work/kb" >>"$work/peak-a"
  /usr/bin/time -f %M -o "$work/kb" /usr/bin/python3 "$here/zeep_side.py" peak "$work/ICargas.wsdl" "$work/answer-50m.xml" >/dev/null
  cat "$work/kb" >>"$work/peak-b"
done

ra=$(median <"$work/read-a"); rb=$(median <"$work/read-b")
ca=$(median <"$work/calls-a"); cb=$(median <"$work/calls-b")
pa=$(median <"$work/peak-a"); pb=$(median <"$work/peak-b")
echo "pairs: $pairs; answer of 1,000 loads: $(( $(stat -c %s "$work/answer-1000.xml") / 1024 )) KiB; large answer: $(( $(stat -c %s "$work/answer-50m.xml") / 1048576 )) MiB"
printf 'read 1,000 loads (ms, median)    runtime %10s   zeep %10s   zeep/runtime %s\n' "$ra" "$rb" "$(echo "scale=1; $rb / $ra" | bc)"
printf 'calls per second (keep-alive)    runtime %10s   zeep %10s   runtime/zeep %s\n' "$ca" "$cb" "$(echo "scale=2; $ca / $cb" | bc)"
printf 'peak memory, 50 MiB answer (MiB) runtime %10s   zeep %10s\n' "$(( ${pa%.*} / 1024 ))" "$(( ${pb%.*} / 1024 ))"
