/*
 * Keeps the loaded translations in one process-wide map that componentText reads at every call.
 * loadComponentTexts fills a separate map and swaps it in only at the end, so a failed load
 * changes nothing.
 */
#include "platform/widgets/ComponentTexts.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>

namespace platform::widgets {
namespace {

QHash<QString, QString>& loaded() {
    static QHash<QString, QString> texts;
    return texts;
}

// The file as text: UTF-8 (with or without its mark), or else the Western single-byte text the
// localizer's own editor writes.
QString readText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    // Bytes that are not valid UTF-8 set the decoder's error flag; Latin-1 gives every byte a
    // character, so the second attempt cannot fail.
    const QString text = utf8(bytes);
    if (!utf8.hasError()) return text;
    return QStringDecoder(QStringDecoder::Latin1)(bytes);
}

}  // namespace

bool loadComponentTexts(const QString& file, int languageIndex) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return false;
    QHash<QString, QString> texts;
    // Counts headers: the first "[...]" line makes it 0, whatever identifier stands inside.
    int section = -1;
    for (QString line : readText(in.readAll()).split(u'\n')) {
        line = line.trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            ++section;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Drops lines without "=" (-1) or with nothing before it (0).
        if (section != languageIndex || equals <= 0 || line.startsWith(u';')) continue;
        // Only the first "=" splits, so "a=b=c" gives "b=c"; a repeated identifier keeps its last
        // text.
        texts.insert(line.left(equals).trimmed(), line.mid(equals + 1));
    }
    if (section < languageIndex) return false;
    loaded() = std::move(texts);
    return true;
}

void clearComponentTexts() { loaded().clear(); }

QString componentText(const char* id, const QString& builtIn) {
    return loaded().value(QString::fromLatin1(id), builtIn);
}

}  // namespace platform::widgets
