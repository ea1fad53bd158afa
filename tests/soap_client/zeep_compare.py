#!/usr/bin/python3
"""An independent check of the WSDL export and of the request serializer: python3-zeep loads the
exported WSDL of every registered interface, builds the request of up to three operations per
interface with generated values, and `soap-contracts call` sends the same request read back from
zeep's envelope to a capturing server on 127.0.0.1. Both operation elements must be equal in
canonical form (namespace prefixes resolved, white space between elements ignored).

usage: zeep_compare.py SOAP_CONTRACTS_PROGRAM"""
import datetime
import decimal
import os
import subprocess
import sys
import tempfile
import threading
import warnings
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

import zeep
from lxml import etree
from zeep.xsd import ComplexType

ENV = "http://schemas.xmlsoap.org/soap/envelope/"
XSD = "http://www.w3.org/2001/XMLSchema"
XSI = "http://www.w3.org/2001/XMLSchema-instance"
FAULT = (f'<s:Envelope xmlns:s="{ENV}"><s:Body><s:Fault><faultcode>s:Server</faultcode>'
         '<faultstring>captured</faultstring></s:Fault></s:Body></s:Envelope>').encode()
OPERATIONS_PER_INTERFACE = 3


class LocalFilesOnly(zeep.Transport):
    """Nothing of the descriptions is fetched from the network."""

    def load(self, url):
        if "://" in url and not url.startswith("file://"):
            raise RuntimeError(f"the description refers to {url}, which is not read")
        return super().load(url)


class Capture(BaseHTTPRequestHandler):
    """Keeps the last request body and answers with a fault, so that the call ends at once."""
    protocol_version = "HTTP/1.1"
    last_body = b""

    def log_message(self, *args):
        pass

    def do_POST(self):
        Capture.last_body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        self.send_response(500)
        self.send_header("Content-Type", "text/xml; charset=utf-8")
        self.send_header("Content-Length", str(len(FAULT)))
        self.end_headers()
        self.wfile.write(FAULT)


def tool(program, *args):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    return subprocess.run([program, *args], capture_output=True, text=True, timeout=120, env=env)


def enumeration_values(wsdl_text):
    """First value of every enumeration of the WSDL, by the type's qualified name: zeep keeps none."""
    root = etree.fromstring(wsdl_text.encode())
    values = {}
    for schema in root.iter(f"{{{XSD}}}schema"):
        ns = schema.get("targetNamespace")
        for simple in schema.iter(f"{{{XSD}}}simpleType"):
            first = simple.find(f".//{{{XSD}}}enumeration")
            if first is not None:
                values[f"{{{ns}}}{simple.get('name')}"] = first.get("value")
    return values


class Values:
    """Generated values for zeep: every element at the first two levels is given one; deeper
    records stay absent (or nil where they are required)."""

    def __init__(self, enumerations):
        self.enumerations = enumerations
        self.count = 0

    def simple(self, xsd_type):
        self.count += 1
        qname = str(xsd_type.qname) if xsd_type.qname is not None else ""
        if qname in self.enumerations:
            return self.enumerations[qname]
        name = xsd_type.qname.localname if xsd_type.qname is not None else "string"
        if name in ("int", "long", "short"):
            return -7 - self.count
        if name == "unsignedByte":
            return 200
        if name == "boolean":
            return self.count % 2 == 0
        if name == "decimal":
            return decimal.Decimal("1234567890.0100")
        if name == "double":
            return 0.5
        if name == "dateTime":
            return datetime.datetime(2026, 12, 15, 8, 30, self.count % 60)
        if name in ("StreamBody", "base64Binary"):
            return b"\x00\x01 bytes"
        if name == "anyType":
            return None  # a variant's xsi:type is the runtime's choice, not the schema's
        return f"texto {self.count} & <{name}>"

    def complex(self, xsd_type, depth):
        values = {}
        for name, element in xsd_type.elements:
            if not hasattr(element, "type"):
                continue  # xsd:any (an embedded document)
            repeated = element.max_occurs != 1
            value = self.value(element, depth + 1)
            if repeated:
                value = [] if value is None else [value, self.value(element, depth + 1)]
            values[name] = value
        return values

    def value(self, element, depth):
        if isinstance(element.type, ComplexType):
            if depth > 2:
                return None
            return self.complex(element.type, depth)
        return self.simple(element.type)


def canonical(element, rpc):
    """An element as nested tuples: qualified names, attributes with QName values resolved, text
    without the white space between elements. In rpc/encoded bodies xsi:type is the serializer's
    annotation that zeep leaves out: it is not compared there."""
    attributes = []
    for name, value in sorted(element.attrib.items()):
        if name == f"{{{XSI}}}type":
            if rpc:
                continue
            prefix, _, local = value.rpartition(":")
            value = f"{{{element.nsmap.get(prefix or None)}}}{local}"
        attributes.append((name, value))
    text = (element.text or "")
    if len(element):
        text = text.strip()
    return (element.tag, tuple(attributes), text, tuple(canonical(c, rpc) for c in element))


def operations_with_parameters(program, interface):
    listing = tool(program, "operations", interface).stdout
    return [line.split("\t")[0] for line in listing.splitlines() if line.split("\t")[1]]


def check_interface(program, interface, url, folder):
    wsdl = tool(program, "wsdl", interface, "--address", url)
    if wsdl.returncode != 0:
        return [f"{interface}: wsdl failed: {wsdl.stderr}"]
    path = os.path.join(folder, interface + ".wsdl")
    with open(path, "w", encoding="utf-8") as f:
        f.write(wsdl.stdout)
    client = zeep.Client(path, transport=LocalFilesOnly())
    if interface.endswith("HttpGet") or interface.endswith("HttpPost"):
        return []  # plain HTTP: loading is the check, no envelope travels
    binding = client.service._binding
    rpc = binding._operations[next(iter(binding._operations))].style == "rpc"
    failures = []
    for operation in operations_with_parameters(program, interface)[:OPERATIONS_PER_INTERFACE]:
        generator = Values(enumeration_values(wsdl.stdout))
        values = generator.complex(binding._operations[operation].input.body.type, 0)
        envelope = client.create_message(client.service, operation, **values)
        theirs = envelope.find(f"{{{ENV}}}Body")[0]
        params = os.path.join(folder, f"{interface}.{operation}.xml")
        with open(params, "wb") as f:
            f.write(etree.tostring(theirs))
        Capture.last_body = b""
        call = tool(program, "call", interface, operation, "--url", url, "--params", params, "--timeout", "30")
        if call.returncode != 3:
            failures.append(f"{interface}.{operation}: call ended with {call.returncode}: {call.stderr.strip()}")
            continue
        ours = etree.fromstring(Capture.last_body).find(f"{{{ENV}}}Body")[0]
        if canonical(ours, rpc) != canonical(theirs, rpc):
            failures.append(f"{interface}.{operation}: the envelopes differ\n zeep: {etree.tostring(theirs).decode()}\n"
                            f" ours: {etree.tostring(ours).decode()}")
        else:
            print(f"{interface}.{operation}: same request")
    return failures


def main():
    warnings.simplefilter("error")  # a part or operation zeep cannot use is a fault of the description
    program = sys.argv[1]
    server = ThreadingHTTPServer(("127.0.0.1", 0), Capture)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/service"
    interfaces = [line.split("\t")[0] for line in tool(program, "interfaces").stdout.splitlines()]
    failures = [] if len(interfaces) == 14 else [f"expected 14 interfaces, found {len(interfaces)}"]
    with tempfile.TemporaryDirectory() as folder:
        for interface in interfaces:
            try:
                failures += check_interface(program, interface, url, folder)
            except Exception as error:  # zeep refusing the WSDL, among others
                failures.append(f"{interface}: {type(error).__name__}: {error}")
    server.shutdown()
    server.server_close()
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
