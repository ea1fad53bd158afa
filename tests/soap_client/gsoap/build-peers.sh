#!/usr/bin/env bash
# Builds the gSOAP peers of the client tests from the WSDL that soap-contracts exports:
#   build-peers.sh SOAP_CONTRACTS OUT_DIR
# Each peer is OUT_DIR/<name>/peer. A peer is built again only when its WSDL or its source
# changed, so that both test builds share one set. Exit 77 (skip) where gSOAP is not installed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1
out=$2
for tool in wsdl2h soapcpp2; do
  command -v $tool >/dev/null || { echo "gSOAP is not installed ($tool missing: apt-get install gsoap libgsoap-dev)"; exit 77; }
done
[ -e /usr/include/stdsoap2.h ] || { echo "gSOAP's headers are not installed (apt-get install libgsoap-dev)"; exit 77; }

# name, interface, service class
peers=(
  "cargas ICargas ICargasBinding"
  "cep ISDMCep ISDMCepBinding"
  "invoice InvoiceCareServicesSoap InvoiceCareServicesSoapBinding"
)
mkdir -p "$out"
exec 9>"$out/.lock"
flock 9  # both test builds may ask at once
for line in "${peers[@]}"; do
  read -r name intf binding <<<"$line"
  source=$here/$(tr '[:lower:]' '[:upper:]' <<<"${name:0:1}")${name:1}Peer.cpp
  dir=$out/$name
  mkdir -p "$dir"
  QT_QPA_PLATFORM=offscreen "$program" wsdl "$intf" --address http://127.0.0.1:1/ >"$dir/new.wsdl"
  stamp=$(cat "$dir/new.wsdl" "$source" "$here/PeerMain.h" "$here/typemap.dat" "$0" | sha256sum | cut -d' ' -f1)
  if [ -x "$dir/peer" ] && [ "$(cat "$dir/stamp" 2>/dev/null)" = "$stamp" ]; then
    rm "$dir/new.wsdl"
    continue
  fi
  echo "== building the gSOAP peer $name ($intf)"
  mv "$dir/new.wsdl" "$dir/$intf.wsdl"
  (
    cd "$dir"
    rm -f peer stamp
    wsdl2h -t "$here/typemap.dat" -o "$name.h" "$intf.wsdl" >wsdl2h.log 2>&1 || { cat wsdl2h.log; exit 1; }
    soapcpp2 -j -x -S -I/usr/share/gsoap/import "$name.h" >soapcpp2.log 2>&1 || { cat soapcpp2.log; exit 1; }
    g++ -std=c++17 -O0 -w -DWITH_DEFAULT_VIRTUAL -I. -I"$here" -o peer "$source" soapC.cpp "soap${binding}Service.cpp" -lgsoap++
  )
  echo "$stamp" >"$dir/stamp"
done
