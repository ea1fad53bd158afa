// The session's parameters as one text: whatever names and values the session table holds, an
// accepted text splits back, as the data module splits it (lines at CR LF, each at its first
// "="), into exactly the parameters written, in their order; a refused one held a line break, or
// "=" in a name.
//
// Input: names and values in turn, separated by \x00.
#include "plantdb/SessionParameters.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

[[noreturn]] void fault(const char* what, const QString& text) {
    std::fprintf(stderr, "%s:\n%s\n", what, qPrintable(text));
    std::abort();
}

bool writable(const QPair<QString, QString>& parameter) {
    const auto lineBreak = [](const QString& t) { return t.contains(u'\r') || t.contains(u'\n'); };
    return !lineBreak(parameter.first) && !parameter.first.contains(u'=') && !lineBreak(parameter.second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QStringList fields = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)).split(QChar(0));
    QList<QPair<QString, QString>> parameters;
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2) parameters.append({fields[i], fields[i + 1]});
    QString text;
    try {
        text = plantdb::sessionParametersText(parameters);
    } catch (const std::invalid_argument& e) {
        if (std::all_of(parameters.begin(), parameters.end(), writable)) fault("refused writable parameters", e.what());
        return 0;
    }
    if (!std::all_of(parameters.begin(), parameters.end(), writable)) fault("accepted a parameter that makes its own line", text);
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    if (lines.size() != parameters.size()) fault("another number of lines than of parameters", text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype equals = lines[i].indexOf(u'=');
        if (equals < 0 || lines[i].left(equals) != parameters[i].first || lines[i].mid(equals + 1) != parameters[i].second)
            fault("a parameter came back changed", lines[i]);
    }
    return 0;
}
