/*
 * Checks a service address from the settings against one pattern covering the whole text, then
 * returns it without its trailing slash or throws an exception that names the setting.
 */
#include "platform/soap/ServiceHost.h"

#include "platform/app/Exceptions.h"
#include "platform/system/TextForMessages.h"

#include <QRegularExpression>

namespace platform::soap {

namespace {

constexpr int kMaxHostName = 253;
constexpr int kMaxPort = 65535;

}  // namespace

QString validServiceHost(const QString& value, const QString& setting) {
    // Labels of letters, digits and inner hyphens, at most 63 characters each.
    static const QRegularExpression form(QRegularExpression::anchoredPattern(
        QStringLiteral("https?://((?:[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?\\.)*"
                       "[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)(?::([0-9]{1,5}))?/?")));
    const QRegularExpressionMatch match = form.match(value);
    // The pattern limits only each label and the number of port digits, so the total length and
    // the port's value are tested here: 65535 passes, 0 and 70000 do not.
    const bool valid = match.hasMatch() && match.capturedLength(1) <= kMaxHostName &&
                       (!match.hasCaptured(2) || (match.captured(2).toInt() >= 1 && match.captured(2).toInt() <= kMaxPort));
    if (!valid)
        throw Exception(QStringLiteral("The setting %1 must be a service host such as \"https://host.example:8080\" "
                                       "(http or https, a host name, an optional port); it holds \"%2\"")
                            .arg(setting, system::shownText(system::maskedAddress(value))));
    // The pattern admits one trailing slash at most, so removing one is enough.
    return value.endsWith(u'/') ? value.chopped(1) : value;
}

}  // namespace platform::soap
