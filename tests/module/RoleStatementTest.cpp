// The role's password reaches Oracle only as a quoted identifier, or not at all.
#include "module/RoleStatement.h"
#include "platform/app/Exceptions.h"

#include <gtest/gtest.h>

// Checks SetRoleStatement from both sides, without a database: passwords that must come out inside
// one pair of double quotes, and passwords for which it must throw. The statement is compared
// whole, so a change in its spacing or case fails too.
TEST(RoleStatement, PasswordIsAQuotedIdentifierWithItsQuotesDoubled) {
    const std::pair<QString, const char*> cases[] = {
        {"K3Y9ABCDEFGHIJKLMNOPQRSTUVWXY", R"(SET ROLE VORTA_USER IDENTIFIED BY "K3Y9ABCDEFGHIJKLMNOPQRSTUVWXY")"},
        {"x; DROP TABLE VORTA.EMPRESA", R"(SET ROLE VORTA_USER IDENTIFIED BY "x; DROP TABLE VORTA.EMPRESA")"},
        {"a\"; GRANT DBA TO x; --", R"(SET ROLE VORTA_USER IDENTIFIED BY "a""; GRANT DBA TO x; --")"},
        {"\"", R"(SET ROLE VORTA_USER IDENTIFIED BY """")"},
        {"it's", R"(SET ROLE VORTA_USER IDENTIFIED BY "it's")"},
        {"senha secreta çã", R"(SET ROLE VORTA_USER IDENTIFIED BY "senha secreta çã")"},
    };
    for (const auto& [password, statement] : cases)
        EXPECT_EQ(SetRoleStatement(password).toStdString(), statement);
}

TEST(RoleStatement, PasswordThatCannotBeQuotedIsRefusedNamingTheSetting) {
    // A null string, then four that each hold a control character; the lone tab shows that one is
    // enough, with no other text around it.
    for (const QString& password : {QString(), QStringLiteral("ab\ncd"), QStringLiteral("ab\rcd"),
                                    QString(QStringLiteral("ab")) + QChar(0) + QStringLiteral("cd"), QStringLiteral("\t")}) {
        try {
            SetRoleStatement(password);
            // Reached only if nothing was thrown; ADD_FAILURE lets the loop go on to the remaining
            // passwords.
            ADD_FAILURE() << "quoted: " << password.toStdString();
        } catch (const platform::Exception& e) {
            EXPECT_NE(e.message().indexOf("PLANT_DB_ROLE_PASSWORD"), -1) << e.message().toStdString();
        }
    }
}
