#pragma once
// The session's parameters as the data module takes them: one text of "NAME=value" lines, each
// ended by CR LF, as the plant's management system leaves them in the session table. A name or
// value holding a line break would end its line early and start one of its own (a file name
// "x\r\nLANGUAGE=2" would set the language), and a name holding "=" would be cut there: neither
// can be written into the text.
#include <QList>
#include <QPair>
#include <QString>

namespace plantdb {

// Throws std::invalid_argument naming the parameter that cannot be written.
QString sessionParametersText(const QList<QPair<QString, QString>>& parameters);

}  // namespace plantdb
