// The cargo interface of the logistics service as gSOAP builds it from our WSDL: a result
// wrapper holding a list of loads with nested orders and invoices (lists of 0, 1 and 3 items, a
// nil item, absent elements), 30-digit decimals, seven-digit time fractions with and without
// zone, enumerations and accented text; one operation answers a Fault.
#include "ICargasBinding.nsmap"
#include "soapICargasBindingService.h"

#include "PeerMain.h"

#include <type_traits>

namespace {

// A plain value (int, bool, an enumeration) owned by the gSOAP context.
template <typename T>
T* value(soap* s, const T& v) {
    static_assert(std::is_trivially_destructible_v<T>);
    T* p = static_cast<T*>(soap_malloc(s, sizeof(T)));
    new (p) T(v);
    return p;
}

std::string* text(soap* s, const char* v) {
    std::string* p = soap_new_std__string(s);
    *p = v;
    return p;
}

carga__NotaFiscal* nota(soap* s, const char* emitted, const char* weight, enums__TipoOperacaoNotaFiscal kind) {
    auto* n = soap_new_carga__NotaFiscal(s);
    n->DataEmissao = text(s, emitted);
    n->Peso = text(s, weight);
    n->TipoOperacaoNotaFiscal = value(s, kind);
    n->Numero = value(s, 4711);
    n->PossuiCTe = value(s, false);
    return n;
}

carga__Pedido* pedido(soap* s, const char* number, std::vector<std::string> cnpjs, const char* volume) {
    auto* p = soap_new_carga__Pedido(s);
    p->NumeroPedidoEmbarcador = text(s, number);
    p->CNPJsDestinatariosNaoAutorizados = soap_new_arrays__ArrayOfstring(s);
    p->CNPJsDestinatariosNaoAutorizados->string = std::move(cnpjs);
    p->CubagemTotal = text(s, volume);
    return p;
}

}  // namespace

class CargasPeer : public ICargasBindingService {
public:
    int BuscarCargasPorTransportador(_tempuri__BuscarCargasPorTransportador*,
                                     _tempuri__BuscarCargasPorTransportadorResponse& response) override {
        response.BuscarCargasPorTransportadorResult = cargas();
        return SOAP_OK;
    }

    // The same loads, each missing value written as nil (gSOAP leaves out a missing list item
    // unless told so).
    int BuscarCargasPorTransportadorV2(_tempuri__BuscarCargasPorTransportadorV2*,
                                       _tempuri__BuscarCargasPorTransportadorV2Response& response) override {
        soap_set_omode(soap, SOAP_XML_NIL);
        response.BuscarCargasPorTransportadorV2Result = cargas();
        return SOAP_OK;
    }

    int BuscarCarga(_tempuri__BuscarCarga*, _tempuri__BuscarCargaResponse&) override {
        return soap_senderfault("Protocolo inexistente: AÇOUGUE", "<erro xmlns=\"urn:erros\"><codigo>17</codigo></erro>");
    }

private:
    sgt__RetornoOfArrayOfCargaVQbIXuKl* cargas() {
        auto* first = soap_new_carga__Carga(soap);
        first->NumeroCarga = text(soap, "AÇOUGUE SÃO JOSÉ");
        first->Protocolo = value(soap, 77);
        first->CargaDePreCarga = value(soap, true);
        first->Pedidos = soap_new_carga__ArrayOfPedido(soap);
        auto* three = pedido(soap, "P-1", {"11222333000181", "44555666000190", "77888999000105"},
                             "1234567890123456789012345.67890");
        three->NotasFiscais = soap_new_carga__ArrayOfNotaFiscal(soap);
        three->NotasFiscais->NotaFiscal = {
            nota(soap, "2026-12-15T08:30:00.1234567-03:00", "-98765432109876543210.123456789", enums__TipoOperacaoNotaFiscal__Saida),
            nota(soap, "2026-12-15T08:30:00.1234567", "0.000000000000000000000000000001", enums__TipoOperacaoNotaFiscal__Entrada),
            nota(soap, "9999-12-31T23:59:59.9999999Z", "0", enums__TipoOperacaoNotaFiscal__Saida),
        };
        auto* one = pedido(soap, "P-2", {"11222333000181"}, "0.5");
        one->NotasFiscais = soap_new_carga__ArrayOfNotaFiscal(soap);
        one->NotasFiscais->NotaFiscal = {nota(soap, "2018-11-04T00:30:00-03:00", "12.50", enums__TipoOperacaoNotaFiscal__Entrada)};
        auto* none = pedido(soap, "P-3", {}, "-0.10");
        first->Pedidos->Pedido = {three, one, none};

        auto* last = soap_new_carga__Carga(soap);
        last->NumeroCarga = text(soap, "C-3 <frágil> & \"urgente\"");
        last->Pedidos = soap_new_carga__ArrayOfPedido(soap);

        auto* result = soap_new_sgt__RetornoOfArrayOfCargaVQbIXuKl(soap);
        result->CodigoMensagem = value(soap, 200);
        result->DataRetorno = text(soap, "15/12/2026 08:30:00");
        result->Status = value(soap, true);
        result->Objeto = soap_new_carga__ArrayOfCarga(soap);
        result->Objeto->Carga = {first, nullptr, last};
        return result;
    }
};

int main() {
    CargasPeer peer;
    return runPeer(peer);
}
