#!/usr/bin/python3
"""`soap-contracts call` as integrators use it, against the tests' SOAP service on 127.0.0.1:
its exit statuses (0 done, 2 usage with nothing sent, 3 SOAP Fault, 4 transport or reading
error), what it prints, and the parameters read back from a FILE as `request` prints it.

usage: call_command.py SOAP_CONTRACTS_PROGRAM"""
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    program = sys.argv[1]
    server = subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "soap_server.py"), "--lifetime", "100"],
                              stdout=subprocess.PIPE, text=True)
    failures = []
    try:
        base = "http://127.0.0.1:" + server.stdout.readline().split()[1]
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", SOAP_PASSWORD="segredo")

        def run(*args):
            return subprocess.run([program, *args], capture_output=True, text=True, timeout=60, env=env)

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
            wrong = os.path.join(folder, "wrong.xml")
            with open(wrong, "w", encoding="utf-8") as f:
                f.write('<NS1:ConsultaCep xmlns:NS1="urn:U_SDM-ISDMCep"><naoExiste>1</naoExiste></NS1:ConsultaCep>')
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
                (["call", "ISDMCep", "ConsultaCep"], 2, "", "--url", 0),
                (["call", "--help"], 0, "--params <FILE>", "", 0),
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
                if args[0] == "call" and status == 0 and seen:
                    if seen[0]["headers"].get("Authorization") != "Basic Y2VwOnNlZ3JlZG8=":
                        failures.append(f"{name}: no basic authentication from SOAP_PASSWORD")
    finally:
        server.kill()
        server.wait()
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
