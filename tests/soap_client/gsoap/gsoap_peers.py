#!/usr/bin/python3
"""`soap-contracts call` against gSOAP servers built from our own exported WSDL (build-peers.sh):
every value the peers send (their sources list them) is compared with what the client prints,
under three time zones. Exit 77 (skip) when the peers were not built (gSOAP not installed).

usage: gsoap_peers.py SOAP_CONTRACTS_PROGRAM PEER_FOLDER"""
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

ZONES = ["UTC", "America/Sao_Paulo", "Europe/Lisbon"]
NIL = object()     # the element carries xsi:nil="true"
ABSENT = object()  # the element is not there
XSI_NIL = "{http://www.w3.org/2001/XMLSchema-instance}nil"


def local(tag):
    return tag.rsplit("}", 1)[-1]


def find(root, path):
    """The element at path: local names joined by '/', each with an optional [index]."""
    element = root
    for step in path.split("/"):
        name, _, index = step.partition("[")
        matches = [c for c in element if local(c.tag) == name]
        i = int(index.rstrip("]") or 0)
        if i >= len(matches):
            return None
        element = matches[i]
    return element


def count(n):
    return ("count", n)


def attribute(name, value):
    return ("attribute", name, value)


def check(root, path, expected):
    """What is wrong with the element at path, or None."""
    element = find(root, path)
    if expected is ABSENT:
        return None if element is None else "is there"
    if element is None:
        return "is missing"
    if expected is NIL:
        return None if element.get(XSI_NIL) == "true" and len(element) == 0 else "is not nil"
    if isinstance(expected, tuple) and expected[0] == "count":
        return None if len(element) == expected[1] else f"holds {len(element)} elements, not {expected[1]}"
    if isinstance(expected, tuple) and expected[0] == "attribute":
        value = element.get(expected[1])
        return None if value == expected[2] else f"has {expected[1]}={value!r}, not {expected[2]!r}"
    text = element.text or ""
    return None if text == expected and len(element) == 0 else f"holds {text!r}, not {expected!r}"


CARGA = "Objeto/Carga"
PEDIDO = CARGA + "[0]/Pedidos/Pedido"
NOTA = PEDIDO + "[0]/NotasFiscais/NotaFiscal"
CARGAS = [
    ("CodigoMensagem", "200"), ("DataRetorno", "15/12/2026 08:30:00"), ("Mensagem", ABSENT), ("Status", "true"),
    ("Objeto", count(2)),
    (CARGA + "[0]/NumeroCarga", "AÇOUGUE SÃO JOSÉ"), (CARGA + "[0]/Protocolo", "77"),
    (CARGA + "[0]/CargaDePreCarga", "true"), (CARGA + "[0]/Veiculo", ABSENT), (CARGA + "[0]/Pedidos", count(3)),
    (PEDIDO + "[0]/NumeroPedidoEmbarcador", "P-1"),
    (PEDIDO + "[0]/CNPJsDestinatariosNaoAutorizados", count(3)),
    (PEDIDO + "[0]/CNPJsDestinatariosNaoAutorizados/string[0]", "11222333000181"),
    (PEDIDO + "[0]/CNPJsDestinatariosNaoAutorizados/string[2]", "77888999000105"),
    (PEDIDO + "[0]/CubagemTotal", "1234567890123456789012345.67890"),
    (PEDIDO + "[0]/NotasFiscais", count(3)),
    (NOTA + "[0]/DataEmissao", "2026-12-15T08:30:00.1234567-03:00"),
    (NOTA + "[0]/Peso", "-98765432109876543210.123456789"),
    (NOTA + "[0]/TipoOperacaoNotaFiscal", "Saida"), (NOTA + "[0]/Numero", "4711"), (NOTA + "[0]/PossuiCTe", "false"),
    (NOTA + "[0]/Valor", ABSENT),
    (NOTA + "[1]/DataEmissao", "2026-12-15T08:30:00.1234567"),
    (NOTA + "[1]/Peso", "0.000000000000000000000000000001"), (NOTA + "[1]/TipoOperacaoNotaFiscal", "Entrada"),
    (NOTA + "[2]/DataEmissao", "9999-12-31T23:59:59.9999999Z"), (NOTA + "[2]/Peso", "0"),
    (PEDIDO + "[1]/CNPJsDestinatariosNaoAutorizados", count(1)),
    (PEDIDO + "[1]/CNPJsDestinatariosNaoAutorizados/string[0]", "11222333000181"),
    (PEDIDO + "[1]/CubagemTotal", "0.5"),
    (PEDIDO + "[1]/NotasFiscais/NotaFiscal[0]/DataEmissao", "2018-11-04T00:30:00-03:00"),
    (PEDIDO + "[1]/NotasFiscais/NotaFiscal[0]/Peso", "12.50"),
    (PEDIDO + "[2]/CNPJsDestinatariosNaoAutorizados", count(0)), (PEDIDO + "[2]/CubagemTotal", "-0.10"),
    (PEDIDO + "[2]/NotasFiscais", ABSENT),
    (CARGA + "[1]/NumeroCarga", 'C-3 <frágil> & "urgente"'), (CARGA + "[1]/Pedidos", count(0)),
]
# The same with every missing value written as nil.
# (A decimal element the contract does not let be nil reads as absent, as ever.)
CARGAS_NIL = [c for c in CARGAS if c[0] not in ("Objeto", "Mensagem", CARGA + "[0]/Veiculo", PEDIDO + "[2]/NotasFiscais")
              and not c[0].startswith(CARGA + "[1]")] + [
    ("Objeto", count(3)), ("Mensagem", NIL), (CARGA + "[0]/Veiculo", NIL),
    (PEDIDO + "[2]/NotasFiscais", NIL), (CARGA + "[1]", NIL),
    (CARGA + "[2]/NumeroCarga", 'C-3 <frágil> & "urgente"'), (CARGA + "[2]/Pedidos", count(0)),
]

PAULISTA = [("cod_munic", "3550308"), ("cep", "01310-100"), ("endereco", "Avenida Paulista, 1000 & fundos"),
            ("uf", "SP"), ("nome_munic", "São Paulo"), ("bairro", "Bela Vista")]
CEP = [("", count(3))] + [(f"CepStruct[{i}]/{name}", value) for i in (0, 2) for name, value in PAULISTA] + [
    ("CepStruct[1]/endereco", "AÇOUGUE SÃO JOSÉ"), ("CepStruct[1]/nome_munic", "Colíder"), ("CepStruct[1]/bairro", ""),
]

ROWS = "return/DATAPACKET/ROWDATA/ROW"
RECORDS = [
    ("return/DATAPACKET", attribute("Version", "2.0")),
    ("return/DATAPACKET/METADATA/FIELDS/FIELD", attribute("attrname", "NOME")),
    (ROWS + "[0]", attribute("NOME", "AÇOUGUE SÃO JOSÉ")), (ROWS + "[1]", attribute("NOME", "FRIGORÍFICO & CIA")),
    ("RecsOut", "2"),
]

# peer, interface, operation, parameter to set (name, value) or None, exit status, what the
# result element is called, checks below it or the text standard error holds
CASES = [
    ("cargas", "ICargas", "BuscarCargasPorTransportador", None, 0, "BuscarCargasPorTransportadorResult", CARGAS),
    ("cargas", "ICargas", "BuscarCargasPorTransportadorV2", None, 0, "BuscarCargasPorTransportadorV2Result", CARGAS_NIL),
    ("cargas", "ICargas", "BuscarCarga", None, 3, None, "SOAP-ENV:Client: Protocolo inexistente: AÇOUGUE"),
    ("cep", "ISDMCep", "ConsultaCep", ("cep", "01310100"), 0, "return", CEP),
    ("cep", "ISDMCep", "ConsultaCep", ("cep", "00000000"), 3, None, "SOAP-ENV:Client: CEP inexistente"),
    ("cep", "ISDMCep", "AS_GetRecords", None, 0, "AS_GetRecordsResponse", RECORDS),
    ("invoice", "InvoiceCareServicesSoap", "ObterDadosNFe", ("chaveNFe", "3526"), 0, "ObterDadosNFeResult",
     [("", "<nfeProc><emit>AÇOUGUE SÃO JOSÉ</emit><vNF>1234567890123456789012345.67890</vNF></nfeProc>")]),
    ("invoice", "InvoiceCareServicesSoap", "ObterListagemNFe", None, 0, "ObterListagemNFeResult",
     [("", "  linha 1\nlinha 2  ")]),
    ("invoice", "InvoiceCareServicesSoap", "ObterDadosNFe", ("chaveNFe", "0"), 3, None,
     "SOAP-ENV:Client: Chave de NF-e inexistente"),
]


def parameters(program, env, folder, intf, operation, setting):
    """A parameter file as `request` prints it, with one parameter set."""
    text = subprocess.run([program, "request", intf, operation], capture_output=True, text=True, env=env,
                          check=True).stdout
    name, value = setting
    text = re.sub(f"<{name}( [^>]*)?(/>|></{name}>)", lambda m: f"<{name}{m.group(1) or ''}>{value}</{name}>", text)
    path = os.path.join(folder, f"{operation}-{name}.xml")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path


def main():
    program, peers = sys.argv[1], sys.argv[2]
    names = sorted({c[0] for c in CASES})
    if not all(os.access(os.path.join(peers, n, "peer"), os.X_OK) for n in names):
        print(f"skipped: the gSOAP peers are not built in {peers} (gSOAP not installed?)")
        return 77
    servers, ports = {}, {}
    failures = []
    try:
        for n in names:
            servers[n] = subprocess.Popen([os.path.join(peers, n, "peer")], stdout=subprocess.PIPE, text=True)
            ports[n] = int(servers[n].stdout.readline().split()[1])
        folder = os.path.join(peers, "params")
        os.makedirs(folder, exist_ok=True)
        for zone in ZONES:
            env = dict(os.environ, QT_QPA_PLATFORM="offscreen", TZ=zone)
            for peer, intf, operation, setting, status, root_name, expected in CASES:
                name = f"{zone} {intf}.{operation}" + (f" {setting[0]}={setting[1]}" if setting else "")
                args = [program, "call", intf, operation, "--url", f"http://127.0.0.1:{ports[peer]}/", "--timeout", "30"]
                if setting:
                    args += ["--params", parameters(program, env, folder, intf, operation, setting)]
                result = subprocess.run(args, capture_output=True, text=True, timeout=60, env=env)
                if result.returncode != status:
                    failures.append(f"{name}: exit {result.returncode}, expected {status}: {result.stderr.strip()[:300]}")
                    continue
                if status != 0:
                    if expected not in result.stderr:
                        failures.append(f"{name}: standard error lacks {expected!r}: {result.stderr.strip()[:300]!r}")
                    continue
                try:
                    root = ET.fromstring(result.stdout.encode("utf-8"))
                except ET.ParseError as error:
                    failures.append(f"{name}: the output is no XML document ({error}): {result.stdout[:300]!r}")
                    continue
                if local(root.tag) != root_name:
                    failures.append(f"{name}: the output's root is {local(root.tag)}, not {root_name}")
                for path, value in expected:
                    wrong = check(root, path, value) if path else None
                    if not path:
                        wrong = (check(ET.fromstring(f"<r>{ET.tostring(root, encoding='unicode')}</r>"),
                                       local(root.tag), value))
                    if wrong:
                        failures.append(f"{name}: {path or root_name} {wrong}")
    finally:
        for server in servers.values():
            server.kill()
            server.wait()
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
