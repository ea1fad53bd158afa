#pragma once
// Reads a PDF back for checks: the text of each page, in page order.
#include <QString>
#include <QStringList>

namespace testsupport {

// One trimmed text per page; empty when the file is not a readable PDF.
QStringList pdfPageTexts(const QString& path);

// The face of each embedded font program, its subset tag ("ABCDEF+") left out, sorted: a face
// listed twice is embedded twice.
QStringList embeddedFontFaces(const QString& path);

}  // namespace testsupport
