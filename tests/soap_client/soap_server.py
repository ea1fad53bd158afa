#!/usr/bin/python3
"""A SOAP service for the client tests, on 127.0.0.1 only. Its answers are written out here by
hand, not by the runtime under test. It prints "PORT <n>" first, then one JSON line per request
it receives (method, path, headers, body, client port). It ends by itself after --lifetime seconds
at the latest; the tests stop it before that."""
import argparse
import gzip
import json
import ssl
import sys
import threading
import time
import urllib.parse
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

ENV = "http://schemas.xmlsoap.org/soap/envelope/"
WS = "http://schemas.datacontract.org/2004/07/SGT.WebService"
CARGA = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga"
ARRAYS = "http://schemas.microsoft.com/2003/10/Serialization/Arrays"

CARGAS = f"""<?xml version="1.0" encoding="utf-8"?>
<s:Envelope xmlns:s="{ENV}"><s:Body>
<BuscarCargasPorTransportadorResponse xmlns="http://tempuri.org/">
<BuscarCargasPorTransportadorResult xmlns:a="{WS}" xmlns:i="http://www.w3.org/2001/XMLSchema-instance">
<a:CodigoMensagem>200</a:CodigoMensagem>
<a:DataRetorno>15/12/2026 08:30:00</a:DataRetorno>
<a:Mensagem i:nil="true"/>
<a:Objeto xmlns:b="{CARGA}">
 <b:Carga>
  <b:CargaDePreCarga>false</b:CargaDePreCarga>
  <b:NovoCampoDoServico><b:Interno>1</b:Interno></b:NovoCampoDoServico>
  <b:NumeroCarga>C-1001</b:NumeroCarga>
  <b:Pedidos>
   <b:Pedido>
    <b:CNPJsDestinatariosNaoAutorizados xmlns:c="{ARRAYS}"><c:string>11222333000181</c:string><c:string>44555666000190</c:string></b:CNPJsDestinatariosNaoAutorizados>
    <b:CubagemTotal>12345678901234567890.125</b:CubagemTotal>
    <b:NotasFiscais>
     <b:NotaFiscal><b:DataEmissao>2026-12-14T17:45:10-03:00</b:DataEmissao><b:Peso>1500.750</b:Peso><b:Valor>0.10</b:Valor></b:NotaFiscal>
     <b:NotaFiscal><b:DataEmissao>2026-12-15T06:00:00</b:DataEmissao><b:Valor>-3</b:Valor></b:NotaFiscal>
    </b:NotasFiscais>
   </b:Pedido>
  </b:Pedidos>
  <b:Protocolo>77</b:Protocolo>
  <b:Veiculo i:nil="true"/>
 </b:Carga>
 <b:Carga><b:NumeroCarga>C-1002 &amp; filhos</b:NumeroCarga><b:Pedidos/></b:Carga>
</a:Objeto>
<a:Status>true</a:Status>
</BuscarCargasPorTransportadorResult>
</BuscarCargasPorTransportadorResponse>
</s:Body></s:Envelope>"""

CEP = f"""<?xml version="1.0" encoding="utf-8"?>
<SOAP-ENV:Envelope xmlns:SOAP-ENV="{ENV}" xmlns:xsd="http://www.w3.org/2001/XMLSchema"
 xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:SOAP-ENC="http://schemas.xmlsoap.org/soap/encoding/">
<SOAP-ENV:Body SOAP-ENV:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/">
<NS1:ConsultaCepResponse xmlns:NS1="urn:U_SDM-ISDMCep">
<return xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="NS2:CepStruct[2]" xmlns:NS2="urn:ActionWebService">
 <item href="#1"/><item href="#2"/>
</return>
</NS1:ConsultaCepResponse>
<NS2:CepStruct id="1" xsi:type="NS2:CepStruct" xmlns:NS2="urn:ActionWebService">
 <cod_munic xsi:type="xsd:string">3550308</cod_munic><cep xsi:type="xsd:string">01310-100</cep>
 <endereco xsi:type="xsd:string">Avenida Paulista</endereco><uf xsi:type="xsd:string">SP</uf>
 <nome_munic xsi:type="xsd:string">São Paulo</nome_munic><bairro xsi:type="xsd:string">Bela Vista</bairro>
</NS2:CepStruct>
<NS2:CepStruct id="2" xsi:type="NS2:CepStruct" xmlns:NS2="urn:ActionWebService">
 <cep xsi:type="xsd:string">01310-200</cep><uf xsi:type="xsd:string">SP</uf>
</NS2:CepStruct>
</SOAP-ENV:Body></SOAP-ENV:Envelope>"""

RETORNO_PLAIN = """<?xml version="1.0" encoding="utf-8"?>
<Retorno xmlns="https://ravex.example.com/sivirafull/Service.asmx"><Id>42</Id><Mensagem>Autenticado</Mensagem><Identificador>abc</Identificador></Retorno>"""

FAULT11 = f"""<?xml version="1.0"?>
<s:Envelope xmlns:s="{ENV}"><s:Body><s:Fault>
<faultcode>s:Client</faultcode><faultstring xml:lang="pt-BR">Protocolo inexistente</faultstring>
<faultactor>http://service.example/cargas</faultactor>
<detail><erro xmlns="urn:erros"><codigo>17</codigo></erro></detail>
</s:Fault></s:Body></s:Envelope>"""

FAULT12 = """<?xml version="1.0"?>
<env:Envelope xmlns:env="http://www.w3.org/2003/05/soap-envelope"><env:Body><env:Fault>
<env:Code><env:Value>env:Receiver</env:Value></env:Code><env:Reason><env:Text xml:lang="en">Database down</env:Text></env:Reason>
<env:Detail><x xmlns="urn:x">1</x></env:Detail>
</env:Fault></env:Body></env:Envelope>"""

OTHER_OPERATION = f"""<s:Envelope xmlns:s="{ENV}"><s:Body><BuscarCargaResponse xmlns="http://tempuri.org/"/></s:Body></s:Envelope>"""

LAUGHS = """<?xml version="1.0"?>
<!DOCTYPE lolz [<!ENTITY lol "lol"><!ENTITY lol1 "&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;">
<!ENTITY lol2 "&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;">
<!ENTITY lol3 "&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;">
<!ENTITY lol4 "&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;">
<!ENTITY lol5 "&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;">
<!ENTITY lol6 "&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;">
<!ENTITY lol7 "&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;">
<!ENTITY lol8 "&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;">
<!ENTITY lol9 "&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;">]>
<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body><x>&lol9;</x></s:Body></s:Envelope>"""


def slow_to_read():
    """The cargo answer with 8 million unknown empty elements (32 MB), made when first asked for."""
    if not SLOW_TO_READ:
        SLOW_TO_READ.append(CARGAS.replace("<a:Status>", "<a:Extra>" + "<z/>" * 8_000_000 + "</a:Extra><a:Status>").encode())
    return SLOW_TO_READ[0]


SLOW_TO_READ = []

XML = "text/xml; charset=utf-8"

# The cargo-insurance service's encoding, named only by the HTTP charset (no XML declaration).
ATM_LATIN1 = f"""<SOAP-ENV:Envelope xmlns:SOAP-ENV="{ENV}" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
 xmlns:xsd="http://www.w3.org/2001/XMLSchema"><SOAP-ENV:Body><ns1:averbaCTeResponse xmlns:ns1="urn:ATMWebSvr">
<return xsi:type="xsd:string">AÇOUGUE SÃO JOSÉ averbado</return></ns1:averbaCTeResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>""".encode("iso-8859-1")

# path -> (status, content type, body)
FIXED = {
    "/cargas": (200, XML, CARGAS),
    "/cep": (200, XML, CEP),
    "/ravex/Autenticar": (200, XML, RETORNO_PLAIN),
    "/fault": (500, XML, FAULT11),
    "/fault12": (500, "application/soap+xml; charset=utf-8", FAULT12),
    "/http500": (500, "text/html", "<html><body>Internal Server Error: the pool is exhausted</body></html>"),
    "/other-operation": (200, XML, OTHER_OPERATION),
    "/answer-with-500": (500, XML, CARGAS),
    "/malformed": (200, XML, f'<s:Envelope xmlns:s="{ENV}"><s:Body><BuscarCargasPorTransportadorResponse>'
                             '<x></y></BuscarCargasPorTransportadorResponse></s:Body></s:Envelope>'),
    "/laughs": (200, XML, LAUGHS),
    "/atm-latin1": (200, 'text/xml; charset="ISO-8859-1"', ATM_LATIN1),
}
REDIRECTS = {"/redirect": "/cargas", "/redirect-ftp": "ftp://127.0.0.1/cargas"}


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def record(self, body):
        entry = {"method": self.command, "path": self.path, "headers": dict(self.headers.items()),
                 "body": body.decode("utf-8", "replace"), "client_port": self.client_address[1]}
        with LOCK:
            print(json.dumps(entry), flush=True)

    def answer(self, status, content_type, body, headers=()):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        self.serve(b"")

    def do_POST(self):
        self.serve(self.rfile.read(int(self.headers.get("Content-Length", "0"))))

    def serve(self, body):
        self.record(body)
        path = urllib.parse.urlsplit(self.path).path  # a request through a proxy names the whole address
        if path in FIXED:
            status, content_type, text = FIXED[path]
            self.answer(status, content_type, text if isinstance(text, bytes) else text.encode("utf-8"))
        elif path == "/cargas-gzip":
            self.answer(200, XML, gzip.compress(CARGAS.encode("utf-8")), [("Content-Encoding", "gzip")])
        elif path in REDIRECTS:
            self.answer(302, "text/plain", b"moved", [("Location", REDIRECTS[path])])
        elif path.startswith("/redirect-chain/"):  # each to the next, without end
            step = int(path.rsplit("/", 1)[1]) + 1
            self.answer(302, "text/plain", b"moved", [("Location", f"/redirect-chain/{step}")])
        elif path == "/then-close":  # keeps the connection open in its answer, then closes it
            self.answer(200, XML, CARGAS.encode("utf-8"))
            self.close_connection = True
        elif path == "/redirect-to":  # 307 to the address in the query, keeping the method and body
            self.answer(307, "text/plain", b"moved", [("Location", self.path.split("?", 1)[1])])
        elif path == "/huge-length":
            self.send_response(200)
            self.send_header("Content-Length", "9" * 30)
            self.end_headers()
            self.wfile.write(CARGAS.encode("utf-8"))
            self.close_connection = True
        elif path == "/space-before-colon":  # read by some as a Content-Length, by others not
            body = CARGAS.encode("utf-8")
            self.send_response(200)
            self.send_header("Content-Length ", str(len(body) - 100))
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
        elif path == "/two-lengths":
            body = CARGAS.encode("utf-8")
            self.answer(200, XML, body, [("Content-Length", str(len(body)))])
        elif path == "/endless-chunked":
            self.endless(lambda: b"<!-- padding -->" * 4096)
        elif path == "/gzip-bomb":  # zeros without end, each megabyte a kilobyte on the wire
            packer = zlib.compressobj(9, zlib.DEFLATED, 31)
            self.endless(lambda: packer.compress(bytes(1 << 20)) + packer.flush(zlib.Z_SYNC_FLUSH),
                         [("Content-Encoding", "gzip")])
        elif path == "/trickle":  # one byte a second
            self.send_response(200)
            self.send_header("Content-Type", XML)
            self.send_header("Content-Length", "5000")
            self.end_headers()
            for byte in CARGAS.encode("utf-8")[:60]:
                self.wfile.write(bytes([byte]))
                self.wfile.flush()
                time.sleep(1)
            self.close_connection = True
        elif path == "/fault-huge":  # a faultstring of 50 MB that begins with a terminal's control sequence
            huge = FAULT11.replace("Protocolo inexistente", "\u009b2J\nnova linha" + "x" * 50_000_000)
            self.answer(500, XML, huge.encode("utf-8"))
        elif path == "/bad-value-huge":  # a number of 5 MB
            self.answer(200, XML, CARGAS.replace("<a:CodigoMensagem>200<", "<a:CodigoMensagem>" + "9x" * 2_500_000 + "<").encode())
        elif path == "/http500-escapes":
            self.answer(500, "text/html", b"\x1b]0;owned\x07\x1b[2J<html>" + b"y" * 5_000_000)
        elif path == "/slow-to-read":  # arrives at once; millions of unknown elements to read
            self.answer(200, XML, slow_to_read())
        elif path == "/silent":
            time.sleep(SILENT_SECONDS)  # never answers within the client's time limit
            self.close_connection = True
        elif path == "/close-mid":
            self.send_response(200)
            self.send_header("Content-Type", XML)
            self.send_header("Content-Length", "5000")
            self.end_headers()
            self.wfile.write(CARGAS.encode("utf-8")[:300])
            self.wfile.flush()
            self.close_connection = True
        elif path == "/oversize":
            # No length announced: the client finds out while reading.
            self.send_response(200)
            self.send_header("Content-Type", XML)
            self.send_header("Connection", "close")
            self.end_headers()
            for _ in range(64):
                self.wfile.write(b"<!-- padding -->" * 1024)
            self.close_connection = True
        else:
            self.answer(404, "text/plain", b"no such path")

    def endless(self, piece, headers=()):
        """A chunked body without end, until the client gives up."""
        self.send_response(200)
        self.send_header("Content-Type", XML)
        self.send_header("Transfer-Encoding", "chunked")
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        try:
            while True:
                data = piece()
                if data:
                    self.wfile.write(b"%x\r\n%s\r\n" % (len(data), data))
        except OSError:
            self.close_connection = True


class Server(ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # clients that give up (time limits, refused certificates) are part of the tests


LOCK = threading.Lock()
SILENT_SECONDS = 10


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", help="PEM certificate: serve TLS")
    parser.add_argument("--key")
    parser.add_argument("--lifetime", type=float, default=120)
    args = parser.parse_args()
    server = Server(("127.0.0.1", 0), Handler)
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print(f"PORT {server.server_address[1]}", flush=True)
    threading.Timer(args.lifetime, server.shutdown).start()
    server.serve_forever()
    sys.exit(0)


if __name__ == "__main__":
    main()
