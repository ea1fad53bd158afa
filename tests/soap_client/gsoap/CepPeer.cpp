// The postal-code service (rpc/encoded) as gSOAP builds it from our WSDL: a record shared by two
// items travels as one multi-reference, a missing item as nil, a data packet as anyType
// content, and the out parameter beside the result.
#include "ISDMCepBinding.nsmap"
#include "soapISDMCepBindingService.h"

#include "PeerMain.h"

class CepPeer : public ISDMCepBindingService {
public:
    int ConsultaCep(const std::string&, const std::string& cep, const std::string&, cep__ConsultaCepResponse& response) override {
        if (cep == "00000000") return soap_senderfault("CEP inexistente", nullptr);
        auto* paulista = soap_new_aws__CepStruct(soap);
        paulista->cod_USCOREmunic = "3550308";
        paulista->cep = "01310-100";
        paulista->endereco = "Avenida Paulista, 1000 & fundos";
        paulista->uf = "SP";
        paulista->nome_USCOREmunic = "São Paulo";
        paulista->bairro = "Bela Vista";
        auto* acougue = soap_new_aws__CepStruct(soap);
        acougue->cod_USCOREmunic = "5103403";
        acougue->cep = "78500-000";
        acougue->endereco = "AÇOUGUE SÃO JOSÉ";
        acougue->uf = "MT";
        acougue->nome_USCOREmunic = "Colíder";
        acougue->bairro = "";
        response.return_ = soap_new_aws__CepStructArray(soap);
        response.return_->CepStruct = {paulista, acougue, paulista, nullptr};
        return SOAP_OK;
    }
    int AS_USCOREGetRecords(const std::string&, int count, int, const std::string&, xsd__anyType*, xsd__anyType*,
                            cep__AS_USCOREGetRecordsResponse& response) override {
        response.return_ = soap_new_xsd__anyType(soap);
        response.return_->__item = soap_strdup(soap,
            "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"40\"/>"
            "</FIELDS></METADATA><ROWDATA><ROW NOME=\"AÇOUGUE SÃO JOSÉ\"/><ROW NOME=\"FRIGORÍFICO &amp; CIA\"/></ROWDATA></DATAPACKET>");
        response.RecsOut = count + 2;
        return SOAP_OK;
    }
};

int main() {
    CepPeer peer;
    return runPeer(peer);
}
