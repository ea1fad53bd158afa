#!/usr/bin/python3
"""`soap-contracts call` as integrators use it, against the tests' SOAP service on 127.0.0.1:
its exit statuses (0 done, 1 result not written, 2 usage with nothing sent, 3 SOAP Fault,
4 transport or reading error), what it prints (in English, never more than a few lines, control
characters escaped, whatever the answer holds), and the parameters read back from a FILE as
`request` prints it.

usage: call_command.py SOAP_CONTRACTS_PROGRAM"""
import base64
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    program = sys.argv[1]
    server = subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "soap_server.py"), "--lifetime", "300"],
                              stdout=subprocess.PIPE, text=True)
    failures = []
    try:
        base = "http://127.0.0.1:" + server.stdout.readline().split()[1]
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", SOAP_PASSWORD="segredo")

        def run(*args, stdout=subprocess.PIPE):
            try:
                return subprocess.run([program, *args], stdout=stdout, stderr=subprocess.PIPE, text=True,
                                      errors="replace", timeout=60, env=env)
            except subprocess.TimeoutExpired:
                return subprocess.CompletedProcess(args, -1, "", "(did not end within 60 s)")

        def requests_seen():
            """Requests the server logged since the last look (it writes one line per request)."""
            seen = []
            os.set_blocking(server.stdout.fileno(), False)
            for line in server.stdout:
                seen.append(json.loads(line))
            os.set_blocking(server.stdout.fileno(), True)
            return seen

        with tempfile.TemporaryDirectory() as folder:
            request = run("request", "ISDMCep", "ConsultaCep").stdout.replace("<cep xsi:type=\"xsd:string\"></cep>",
                                                                               "<cep xsi:type=\"xsd:string\">01310100</cep>")
            params = os.path.join(folder, "cep.xml")
            with open(params, "w", encoding="utf-8") as f:
                f.write(request)
            nfe = os.path.join(folder, "nfe.xml")
            document = bytes(range(256))
            with open(nfe, "w", encoding="utf-8") as f:  # base64 as the base64 program writes it: 76 columns
                f.write('<EnviarArquivoXMLNFe xmlns="http://tempuri.org/"><arquivo>'
                        + subprocess.run(["base64"], input=document, capture_output=True).stdout.decode()
                        + '</arquivo></EnviarArquivoXMLNFe>')
            fifo = os.path.join(folder, "fifo")
            os.mkfifo(fifo)
            wrong = os.path.join(folder, "wrong.xml")
            with open(wrong, "w", encoding="utf-8") as f:
                f.write('<NS1:ConsultaCep xmlns:NS1="urn:U_SDM-ISDMCep"><naoExiste>1</naoExiste></NS1:ConsultaCep>')
            cargas = ["call", "ICargas", "BuscarCargasPorTransportador", "--url"]
            cases = [
                # arguments, exit status, text expected on stdout, on stderr, requests sent
                (["call", "ISDMCep", "ConsultaCep", "--url", base + "/cep", "--params", params, "--user", "cep"],
                 0, "<cep>01310-100</cep>", "", 1),
                (["call", "ICargas", "BuscarCargasPorTransportador", "--url", base + "/fault"], 3, "",
                 "s:Client: Protocolo inexistente", 1),
                (["call", "ICargas", "BuscarCargasPorTransportador", "--url", base + "/http500"], 4, "",
                 "answered HTTP 500", 1),
                (["call", "ICargas", "BuscarCargasPorTransportador", "--url", base + "/laughs"], 4, "", "DTD", 1),
                (["call", "INaoExiste", "X", "--url", base + "/cep"], 2, "", "INaoExiste", 0),
                (["call", "ISDMCep", "NaoExiste", "--url", base + "/cep"], 2, "", "NaoExiste", 0),
                (["call", "ISDMCep", "ConsultaCep", "--url", "ftp://127.0.0.1/cep"], 2, "",
                 "is not an http or https address", 0),
                (["call", "ISDMCep", "ConsultaCep", "--url", base + "/cep", "--params", wrong], 2, "", "naoExiste", 0),
                (["call", "ISDMCep", "ConsultaCep", "--url", base + "/cep", "--params", folder + "/none.xml"], 2, "",
                 "cannot read", 0),
                (["call", "ISDMCep", "ConsultaCep", "--url", base + "/cep", "--timeout", "soon"], 2, "", "soon", 0),
                (["call", "ISDMCep", "ConsultaCep", "--url", base + "/cep", "--timeout", "nan"], 2, "", "nan", 0),
                (["call", "ISDMCep", "ConsultaCep", "--url", base + "/cep", "--timeout", "inf"], 2, "", "inf", 0),
                (["call", "ISDMCep", "ConsultaCep", "--url", base + "/cep", "--params", "/dev/zero"], 2, "",
                 "/dev/zero: it is not a regular file", 0),
                (["call", "ISDMCep", "ConsultaCep", "--url", base + "/cep", "--params", fifo], 2, "",
                 "it is not a regular file", 0),
                (["call", "INFe", "EnviarArquivoXMLNFe", "--url", base + "/nowhere", "--params", nfe], 4, "",
                 "answered HTTP 404", 1),
                (cargas + [base + "/slow-to-read", "--timeout", "0.5"], 4, "", "time limit of the call passed", 1),
                (cargas + [base + "/endless-chunked"], 4, "", "larger than the limit of 67108864 bytes", 1),
                (cargas + [base + "/gzip-bomb"], 4, "", "larger than the limit of 67108864 bytes", 1),
                (cargas + [base + "/two-lengths"], 4, "", "gives its length ambiguously", 1),
                (cargas + [base + "/fault-huge"], 3, "", "s:Client: \\u{009b}2J\\nnova linhaxxx", 1),
                (cargas + [base + "/bad-value-huge"], 4, "", "\"9x9x9x", 1),
                (cargas + [base + "/http500-escapes"], 4, "", "answered HTTP 500: \\e]0;owned\\u{0007}\\e[2J", 1),
                (cargas + [base + "/malformed"], 4, "", "Opening and ending tag mismatch.", 1),
                (["call", "ISDMCep", "ConsultaCep"], 2, "", "--url", 0),
                (["call", "--help"], 0, "Usage: ", "", 0),
                (["call", "--help"], 0, "--params <FILE>", "", 0),
                (["call", "--bogus"], 2, "", "Unknown option 'bogus'.", 0),
                (["wsdl", "ISDMCep", "--address", base + "/cep"], 0, 'location="' + base + '/cep"', "", 0),
                (["wsdl", "INaoExiste"], 2, "", "INaoExiste", 0),
            ]
            for args, status, out, err, sent in cases:
                result = run(*args)
                seen = requests_seen()
                name = " ".join(args[:3])
                if result.returncode != status:
                    failures.append(f"{name}: exit {result.returncode}, expected {status}: {result.stderr.strip()}")
                if out not in result.stdout:
                    failures.append(f"{name}: standard output lacks {out!r}: {result.stdout[:300]!r}")
                if err not in result.stderr:
                    failures.append(f"{name}: standard error lacks {err!r}: {result.stderr.strip()!r}")
                if len(seen) != sent:
                    failures.append(f"{name}: {len(seen)} requests sent, expected {sent}")
                if "segredo" in result.stdout + result.stderr:
                    failures.append(f"{name}: the password was printed")
                if len(result.stderr) > 5000 or any((c < " " and c != "\n") or "\x7f" <= c <= "\x9f" for c in result.stderr):
                    failures.append(f"{name}: standard error is long or holds control characters: {result.stderr[:300]!r}")
                if args[0] == "call" and status == 0 and seen:
                    if seen[0]["headers"].get("Authorization") != "Basic Y2VwOnNlZ3JlZG8=":
                        failures.append(f"{name}: no basic authentication from SOAP_PASSWORD")
                if nfe in args and seen and base64.b64encode(document).decode() not in seen[0]["body"]:
                    failures.append(f"{name}: the document of the request file was not sent: {seen[0]['body'][:300]!r}")

            # A result that cannot be written is a failure, not a success.
            full = run("call", "ISDMCep", "ConsultaCep", "--url", base + "/cep", "--params", params,
                       stdout=open("/dev/full", "w"))
            requests_seen()
            if full.returncode != 1 or "cannot write to standard output" not in full.stderr:
                failures.append(f"call >/dev/full: exit {full.returncode}, expected 1: {full.stderr.strip()!r}")
    finally:
        server.kill()
        server.wait()
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
