#pragma once
// Upper and lower case as the plant's Oracle database changes it: every letter, accented ones
// included, one letter for one letter (the simple case mapping: "ß" stays "ß", never "SS"). The
// embedded database's UPPER and LOWER and the lookups' typed words change case alike.
#include <QChar>
#include <QList>
#include <QString>

namespace platform {

template <char32_t (*Map)(char32_t)>
QString mappedLetterByLetter(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        const char32_t mapped = Map(c);
        out += QString::fromUcs4(&mapped, 1);
    }
    return out;
}

inline char32_t upperLetter(char32_t c) { return QChar::toUpper(c); }
inline char32_t lowerLetter(char32_t c) { return QChar::toLower(c); }

inline QString upperLetterByLetter(const QString& text) { return mappedLetterByLetter<upperLetter>(text); }
inline QString lowerLetterByLetter(const QString& text) { return mappedLetterByLetter<lowerLetter>(text); }

}  // namespace platform
