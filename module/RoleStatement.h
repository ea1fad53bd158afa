#pragma once
// The statement that enables the role VORTA_USER on an Oracle session of the module's own.
#include <QString>

// "SET ROLE VORTA_USER IDENTIFIED BY " followed by the password as a quoted identifier: between
// double quotes, each double quote doubled, so no password can end the statement or add to it.
// A password that cannot be quoted (empty, or holding a control character) throws
// platform::Exception naming its setting.
QString SetRoleStatement(const QString& password);
