/*
 * Joins name and value pairs into one text, in the order of the list, and refuses with an
 * exception a pair that would not stay one line.
 */
#include "plantdb/SessionParameters.h"

#include "platform/system/TextForMessages.h"

#include <QCoreApplication>

#include <stdexcept>

namespace plantdb {
namespace {

bool holdsLineBreak(const QString& text) { return text.contains(u'\r') || text.contains(u'\n'); }

}  // namespace

QString sessionParametersText(const QList<QPair<QString, QString>>& parameters) {
    QString text;
    for (const auto& [name, value] : parameters) {
        if (holdsLineBreak(name) || name.contains(u'='))
            throw std::invalid_argument(
                QCoreApplication::translate("plantdb", "The session parameter \"%1\" cannot be named with a line break or \"=\"")
                    .arg(platform::system::shownText(name))
                    .toStdString());
        // Only names are checked for "=": the value "A=B" passes and gives NAME=A=B.
        if (holdsLineBreak(value))
            throw std::invalid_argument(QCoreApplication::translate("plantdb", "The session parameter %1 cannot hold a line break: \"%2\"")
                                            .arg(name, platform::system::shownText(value))
                                            .toStdString());
        // The pairs (A, 1) and (B, empty) give "A=1\r\nB=\r\n"; an empty list gives an empty text.
        text += name + u'=' + value + QStringLiteral("\r\n");
    }
    return text;
}

}  // namespace plantdb
