/*
 * Turns contract text into registered types and builds one small sample contract for tests.
 * testContract passes its inline text through registerText, which wraps the caller's library map
 * and a fixed example host in a ContractEnvironment and hands both to registerContractUnit. The
 * filled registries are shared by all callers of testContract.
 */
#include "TestContract.h"

#include "platform/app/Exceptions.h"
#include "platform/soap/ContractReader.h"

namespace soaptest {

void registerText(const QString& text, Registries& registries, const QHash<QString, QString>& libraries) {
    platform::soap::ContractEnvironment environment{
        [libraries](const QString& name) {
            // A name absent from the map throws, because QHash::value would return an empty string
            // and a missing include would then look like an empty contract.
            if (!libraries.contains(name)) throw platform::Exception(QStringLiteral("There is no contract file %1.soap").arg(name));
            return libraries.value(name);
        },
        [](const QString& key) { return QStringLiteral("https://vendor.example/") + key; }};
    platform::soap::registerContractUnit(text, environment, registries.interfaces, registries.classes);
}

Registries& testContract() {
    // The function-local statics make the registration run on first use only. Callers get a
    // mutable reference to the same object, so whatever one test registers there stays for the
    // later ones.
    static Registries* registries = [] {
        static Registries r;
        registerText(QStringLiteral(R"soap(
unit TesteLogistica
rules logistics

Namespace Embarcador.Carga:
- `Carga`: `Numero` string; `Protocolo` long; `Ativo` boolean; `Peso` decimal; `Data` dateTime;
    `Valor` decimal, nullable; `Codigos` list of int; `Nomes` list of string; `Itens` list of `Item`;
    `Situacao` `SituacaoCarga`; `SituacaoAnterior` `SituacaoCarga`, nullable; `Extra` anyType;
    `Arquivo` byte stream; `Filial` `Filial`; `Quantidade` int; `Fator` double
- `Item`: `Codigo` int; `Descricao` string.
- `Filial`: `Nome` string.
- `SituacaoCarga` (Embarcador.Enumeradores): "Nova", "EmTransporte", "Encerrada".

wrappers
| Wrapper (XML name) | Wraps |
|---|---|
| `RetornoOfboolean` | boolean |
| `RetornoOfstring` | string |
| `PaginacaoOfItemAbCdEfGh` | list of `Item` |
| `RetornoOfPaginacaoOfItemAbCdEfGh51p1vPsU` | `PaginacaoOfItemAbCdEfGh` |

interface ITeste namespace default encoding "utf-8" action "{namespace}ITeste/%operationName%" style document
| Operation | Parameters (in order) | Result |
|---|---|---|
| `Enviar` | `carga` `Carga`; `protocolo` int; `nome` string; `codigos` list of int; `situacao` `SituacaoCarga`; `valor` decimal, nullable; `arquivo` byte stream | `RetornoOfboolean` |
| `Buscar` | `inicio` int; `limite` int | `RetornoOfPaginacaoOfItemAbCdEfGh51p1vPsU` |
)soap"),
                     r);
        return &r;
    }();
    return *registries;
}

}  // namespace soaptest
