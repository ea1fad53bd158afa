#pragma once
// What soap-contracts prints on a terminal from texts it did not write (messages quoting an
// answer, a fault's string): cut to a readable length, control and formatting characters shown
// as escapes, so that no byte of an answer can move the cursor, recolour or rewrite the screen.
#include <QByteArray>
#include <QString>

// At most maxChars characters of text (the rest counted), each control or formatting character
// as \n, \t, \r, \e or \u{XXXX}.
QString terminalText(const QString& text, qsizetype maxChars = 2000);
