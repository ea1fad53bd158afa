// The registries as IT staff's listing export shows them for the logistics interfaces.
#include "tests/soap_logistics/LogisticsContracts.h"
#include "tests/soap_logistics/ReferenceListing.h"

#include "services/SoapContractsListing.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace soap_logistics {
namespace {

// The listing's lines split into tab-separated cells; fails the test when the export fails.
std::vector<QStringList> listing(const char* command, const char* intf = nullptr, const char* operation = nullptr) {
    interfaces();  // the module's load has registered the contracts
    const char* text = nullptr;
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value. The
    // export's text is printed with the failure.
    EXPECT_EQ(SoapContractsListing(command, intf, operation, &text), 0) << text;
    std::vector<QStringList> rows;
    // Empty lines are dropped, among them the one after a final line break, but empty cells are
    // kept. Columns thus hold their position: an operation without parameters still has its result
    // in cell 2.
    for (const QString& line : QString::fromUtf8(text).split(u'\n', Qt::SkipEmptyParts)) rows.push_back(line.split(u'\t'));
    return rows;
}

TEST(LogisticsListing, InterfacesListsAllFourteenInRegistrationOrder) {
    const auto rows = listing("interfaces");
    std::vector<std::string> names;
    // value() gives an empty string for a missing cell where an index would be out of range, so a
    // short row shows up as a name mismatch.
    for (const auto& row : rows) names.push_back(row.value(0).toStdString());
    EXPECT_EQ(names, (std::vector<std::string>{
                         "ICargas", "ICTe", "INFe", "IMDFe", "SiviraFullWebServiceSoap", "SiviraFullWebServiceHttpGet",
                         "SiviraFullWebServiceHttpPost", "ISDMCep", "ISDM", "WSTransacional", "LeitorCarnesWS",
                         "InvoiceCareServicesSoap", "VisiLog_Rotas_PRO_WSSoap", "ATMWebSvrPortType"}));
    const std::pair<const char*, const char*> logistics[] = {{"ICargas", "101"}, {"ICTe", "42"}, {"INFe", "34"}, {"IMDFe", "11"}};
    // The four logistics interfaces are registered first, so their position in this table is also
    // their row in the listing.
    for (std::size_t i = 0; i < std::size(logistics); ++i) {
        SCOPED_TRACE(logistics[i].first);
        // Guards the fixed cell indexes below.
        ASSERT_EQ(rows[i].size(), 6);
        EXPECT_EQ(rows[i][1].toStdString(), "http://tempuri.org/");
        EXPECT_EQ(rows[i][2].toStdString(), "utf-8");
        EXPECT_EQ(rows[i][3].toStdString(), std::string("http://tempuri.org/") + logistics[i].first + "/%operationName%");
        EXPECT_EQ(rows[i][4].toStdString(), "document");
        EXPECT_EQ(rows[i][5].toStdString(), logistics[i].second);
    }
}

TEST(LogisticsListing, OperationsListEveryOperationInOrderWithItsResult) {
    for (const char* intf : kInterfaces) {
        SCOPED_TRACE(intf);
        const auto rows = listing("operations", intf);
        const auto& reference = ReferenceListing::instance().operations(intf);
        // Rows and reference are walked with one index, so the counts must agree first.
        ASSERT_EQ(rows.size(), reference.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].value(0).toStdString(), reference[i].name);
            // The listing shows the bare type name, as the reference does, without the
            // "SGT.WebService:" label that the contract tests add.
            EXPECT_EQ(rows[i].value(2).toStdString(), reference[i].result);
            // Splitting an empty cell would otherwise yield one empty string; skipping empty parts
            // makes it zero parameters.
            const QStringList params = rows[i].value(1).split(u',', Qt::SkipEmptyParts);
            ASSERT_EQ(std::size_t(params.size()), reference[i].params.size()) << reference[i].name;
            for (std::size_t p = 0; p < reference[i].params.size(); ++p)
                EXPECT_EQ(params[p].section(u':', 0, 0).toStdString(), reference[i].params[p].name);
        }
    }
}

TEST(LogisticsListing, RequestOfAnOperationWithoutParametersIsAnEmptyElement) {
    interfaces();  // the module's load has registered the contracts
    const char* text = nullptr;
    ASSERT_EQ(SoapContractsListing("request", "ICargas", "BuscarCargaPedidoDestinado", &text), 0) << text;
    // The closing "/>" is part of the match, so neither content nor a separate end tag is
    // accepted, and the namespace must be declared on the operation element itself.
    EXPECT_TRUE(QString::fromUtf8(text).contains(QStringLiteral("<BuscarCargaPedidoDestinado xmlns=\"http://tempuri.org/\"/>")))
        << text;
    // An unknown interface is reported by the return code 1, where success is 0.
    EXPECT_EQ(SoapContractsListing("operations", "IUnknown", nullptr, &text), 1);
}

}  // namespace
}  // namespace soap_logistics
