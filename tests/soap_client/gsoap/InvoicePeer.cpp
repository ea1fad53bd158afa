// The invoice-data service as gSOAP builds it from our WSDL: a string result under the name
// the WSDL gives it.
#include "InvoiceCareServicesSoapBinding.nsmap"
#include "soapInvoiceCareServicesSoapBindingService.h"

#include "PeerMain.h"

class InvoicePeer : public InvoiceCareServicesSoapBindingService {
public:
    int ObterDadosNFe(_tempuri__ObterDadosNFe* request, _tempuri__ObterDadosNFeResponse& response) override {
        if (request->chaveNFe == "0")
            return soap_senderfault("Chave de NF-e inexistente", "<codigo xmlns=\"urn:erros\">404</codigo>");
        response.ObterDadosNFeResult = "<nfeProc><emit>AÇOUGUE SÃO JOSÉ</emit><vNF>1234567890123456789012345.67890</vNF></nfeProc>";
        return SOAP_OK;
    }
    int ObterListagemNFe(_tempuri__ObterListagemNFe*, _tempuri__ObterListagemNFeResponse& response) override {
        response.ObterListagemNFeResult = "  linha 1\nlinha 2  ";
        return SOAP_OK;
    }
};

int main() {
    InvoicePeer peer;
    return runPeer(peer);
}
