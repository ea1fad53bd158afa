#!/usr/bin/python3
"""python3-zeep's side of run.sh, mirroring soap_client_bench:
  zeep_side.py read WSDL FILE ROUNDS   median milliseconds to parse the cargo answer in FILE
  zeep_side.py calls WSDL URL COUNT    calls per second of one client (keep-alive session)
  zeep_side.py peak WSDL FILE          parses FILE once (peak memory measured by the caller)"""
import statistics
import sys
import time

import zeep
from lxml import etree

OPERATION = "BuscarCargasPorTransportador"


def main():
    mode, wsdl = sys.argv[1], sys.argv[2]
    client = zeep.Client(wsdl)
    if mode == "calls":
        service = client.create_service(next(iter(client.wsdl.bindings)), sys.argv[3])
        count = int(sys.argv[4])
        start = time.perf_counter()
        for _ in range(count):
            getattr(service, OPERATION)()
        print(f"{count / (time.perf_counter() - start):.1f}")
        return
    operation = client.service._binding._operations[OPERATION]
    data = open(sys.argv[3], "rb").read()
    rounds = int(sys.argv[4]) if mode == "read" else 1
    times = []
    for _ in range(rounds):
        start = time.perf_counter()
        operation.process_reply(etree.fromstring(data, etree.XMLParser(huge_tree=True)))
        times.append((time.perf_counter() - start) * 1000)
    print(f"{statistics.median(times):.3f}")


if __name__ == "__main__":
    main()
