#!/usr/bin/python3
"""Writes the answer of ICargas.BuscarCargasPorTransportador wrapping LOADS loads (each with two
orders of two invoices), or serves a file as that answer on 127.0.0.1 (prints "PORT n").
usage: answer.py write LOADS OUT | answer.py serve FILE"""
import sys
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

ENV = "http://schemas.xmlsoap.org/soap/envelope/"
WS = "http://schemas.datacontract.org/2004/07/SGT.WebService"
CARGA = "http://schemas.datacontract.org/2004/07/Dominio.ObjetosDeValor.WebService.Carga"
ARRAYS = "http://schemas.microsoft.com/2003/10/Serialization/Arrays"

NOTA = ("<b:NotaFiscal><b:Chave>3526121122233300018155001000{n:06d}1000000001</b:Chave>"
        "<b:DataEmissao>2026-12-14T17:45:10-03:00</b:DataEmissao><b:Numero>{n}</b:Numero>"
        "<b:Peso>1500.750</b:Peso><b:Serie>1</b:Serie><b:Valor>12345.67</b:Valor><b:ValorFrete>321.09</b:ValorFrete>"
        "</b:NotaFiscal>")
PEDIDO = ("<b:Pedido><b:CNPJsDestinatariosNaoAutorizados xmlns:c=\"" + ARRAYS + "\"><c:string>11222333000181</c:string>"
          "</b:CNPJsDestinatariosNaoAutorizados><b:CubagemTotal>12.125</b:CubagemTotal>"
          "<b:NotasFiscais>{notas}</b:NotasFiscais><b:NumeroBL>BL{n}</b:NumeroBL><b:PesoBruto>3001.500</b:PesoBruto>"
          "<b:ValorPedagio>45.00</b:ValorPedagio></b:Pedido>")
LOAD = ("<b:Carga><b:CargaDePreCarga>false</b:CargaDePreCarga><b:DataCriacaoCarga>14/12/2026 17:45</b:DataCriacaoCarga>"
        "<b:Destino>Santos - SP</b:Destino><b:FilialOrigem>0001</b:FilialOrigem><b:NumeroCarga>C-{n}</b:NumeroCarga>"
        "<b:Origem>Barretos - SP</b:Origem><b:Pedidos>{pedidos}</b:Pedidos><b:Protocolo>{n}</b:Protocolo>"
        "<b:Veiculo i:nil=\"true\"/></b:Carga>")


def answer(loads):
    parts = [f'<s:Envelope xmlns:s="{ENV}"><s:Body><BuscarCargasPorTransportadorResponse xmlns="http://tempuri.org/">'
             f'<BuscarCargasPorTransportadorResult xmlns:a="{WS}" xmlns:i="http://www.w3.org/2001/XMLSchema-instance">'
             f'<a:CodigoMensagem>200</a:CodigoMensagem><a:DataRetorno>15/12/2026</a:DataRetorno>'
             f'<a:Mensagem i:nil="true"/><a:Objeto xmlns:b="{CARGA}">']
    for n in range(loads):
        pedidos = "".join(PEDIDO.format(n=n * 2 + p, notas=NOTA.format(n=n * 4 + p * 2) + NOTA.format(n=n * 4 + p * 2 + 1))
                          for p in range(2))
        parts.append(LOAD.format(n=n, pedidos=pedidos))
    parts.append("</a:Objeto><a:Status>true</a:Status></BuscarCargasPorTransportadorResult>"
                 "</BuscarCargasPorTransportadorResponse></s:Body></s:Envelope>")
    return "".join(parts).encode("utf-8")


def serve(path):
    body = open(path, "rb").read()

    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"
        disable_nagle_algorithm = True  # headers and body go out at once, no delayed acknowledgement

        def log_message(self, *args):
            pass

        def do_POST(self):
            self.rfile.read(int(self.headers.get("Content-Length", "0")))
            self.send_response(200)
            self.send_header("Content-Type", "text/xml; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    print(f"PORT {server.server_address[1]}", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    if sys.argv[1] == "write":
        with open(sys.argv[3], "wb") as f:
            f.write(answer(int(sys.argv[2])))
    else:
        serve(sys.argv[2])
