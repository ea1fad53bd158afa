/*
 * Builds the Oracle statement that enables the role, after refusing any password that a quoted
 * identifier cannot carry.
 */
#include "module/RoleStatement.h"

#include "platform/app/Exceptions.h"

#include <algorithm>

QString SetRoleStatement(const QString& password) {
    const bool quotable =
        !password.isEmpty() && std::none_of(password.begin(), password.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
    if (!quotable)
        throw platform::Exception(QStringLiteral(
            "The role password (PLANT_DB_ROLE_PASSWORD, or RolePassword in section [Database] of the settings "
            "file) is empty or holds a control character: it cannot be given to the database"));
    // The password a"b comes out as "a""b"; the doubling is done on a copy, as the parameter is
    // const.
    return QStringLiteral("SET ROLE VORTA_USER IDENTIFIED BY \"") + QString(password).replace(u'"', QStringLiteral("\"\"")) +
           u'"';
}
