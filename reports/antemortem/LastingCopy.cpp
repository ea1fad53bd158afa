#include "reports/antemortem/LastingCopy.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

QString keepLastingCopy(const QString& document, const QDate& slaughterDay, const QString& folder) {
    const QString place = folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : folder;
    if (place.isEmpty() || !QDir().mkpath(place)) return {};
    const QString stem = QStringLiteral("AnteMortem-") + slaughterDay.toString(QStringLiteral("dd-MM-yyyy"));
    // A bounded search: a folder with a thousand copies of one day is left alone.
    for (int n = 1; n <= 1000; ++n) {
        const QString name = n == 1 ? stem + QStringLiteral(".pdf") : QStringLiteral("%1 (%2).pdf").arg(stem).arg(n);
        const QString target = QDir(place).filePath(name);
        if (QFile::exists(target)) continue;
        // QFile::copy never replaces an existing file: a name taken meanwhile fails and the next is tried.
        if (QFile::copy(document, target)) return target;
        if (!QFile::exists(target)) return {};
    }
    return {};
}
