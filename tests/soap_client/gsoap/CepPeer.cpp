// The postal-code service (rpc/encoded) as gSOAP builds it from our WSDL: a record shared by two
// items travels as one multi-reference (an id and two hrefs), a data packet as anyType
// content, and the out parameter beside the result.
#include "ISDMCepBinding.nsmap"
#include "soapISDMCepBindingService.h"

#include "PeerMain.h"

class CepPeer : public ISDMCepBindingService {
public:
    int ConsultaCep(const std::string&, const std::string& cep, const std::string&, cep__ConsultaCepResponse& response) override {
        if (cep == "00000000") return soap_senderfault("CEP inexistente", nullptr);
        auto* paulista = place("3550308", "01310-100", "Avenida Paulista, 1000 & fundos", "SP", "São Paulo", "Bela Vista");
        auto* acougue = place("5103403", "78500-000", "AÇOUGUE SÃO JOSÉ", "MT", "Colíder", "");
        response.return_ = soap_new_aws__CepStructArray(soap);
        response.return_->CepStruct = {paulista, acougue, paulista};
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

private:
    aws__CepStruct* place(const char* city, const char* code, const char* street, const char* state, const char* name,
                          const char* district) {
        auto* p = soap_new_aws__CepStruct(soap);
        p->cod_USCOREmunic = city;
        p->cep = code;
        p->endereco = street;
        p->uf = state;
        p->nome_USCOREmunic = name;
        p->bairro = district;
        return p;
    }
};

int main() {
    CepPeer peer;
    return runPeer(peer);
}
