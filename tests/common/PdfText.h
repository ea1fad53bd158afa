#pragma once
// Reads a PDF back for checks: the text of each page, in page order.
#include <QString>
#include <QStringList>

namespace testsupport {

// One trimmed text per page; empty when the file is not a readable PDF.
QStringList pdfPageTexts(const QString& path);

}  // namespace testsupport
