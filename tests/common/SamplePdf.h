#pragma once
// Small PDF documents for merge tests and benchmarks: one line of text per page.
#include <QString>
#include <QStringList>

namespace testsupport {

// Writes an A4 PDF with one page per text, the text printed near the top of its page.
void writeSamplePdf(const QString& path, const QStringList& pageTexts);

// "<prefix>1" .. "<prefix><count>".
QStringList numberedPages(const QString& prefix, int count);

}  // namespace testsupport
