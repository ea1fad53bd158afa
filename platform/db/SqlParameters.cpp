/*
 * One left-to-right pass over the statement finds the parameters, and the functions after it work
 * through callbacks on that pass. One gathers distinct names; another copies the text between
 * parameters and puts a replacement in each gap. The positional form is that replacement with a
 * constant "?", noting every name on the way.
 */
#include "platform/db/SqlParameters.h"

namespace platform::db {
namespace {

bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }

// Walks the statement; calls onParameter(start, length, name) for each ":name".
template <class F>
void scan(const QString& s, F onParameter) {
    const int n = s.size();
    int i = 0;
    while (i < n) {
        const QChar c = s[i];
        if (c == u'\'' || c == u'"') {  // literal or quoted identifier; doubled quote escapes
            int j = i + 1;
            while (j < n) {
                if (s[j] == c) {
                    if (j + 1 < n && s[j + 1] == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            // An unclosed quote leaves j at n, so the walk ends with the rest taken as quoted.
            i = j + 1;
        } else if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
            while (i < n && s[i] != u'\n') ++i;
        } else if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
            const int end = s.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u':' && i + 1 < n && s[i + 1] == u':') {
            // Both colons are passed at once; otherwise the second one in "x::int" would start a
            // parameter "int".
            i += 2;
        } else if (c == u':' && i + 1 < n && isNameChar(s[i + 1]) && !(i > 0 && isNameChar(s[i - 1]))) {
            int j = i + 1;
            while (j < n && isNameChar(s[j])) ++j;
            onParameter(i, j - i, s.mid(i + 1, j - i - 1));
            i = j;
        } else {
            ++i;
        }
    }
}

}  // namespace

QStringList parameterNames(const QString& statement) {
    QStringList names;
    scan(statement, [&](int, int, const QString& name) {
        if (!names.contains(name, Qt::CaseInsensitive)) names << name;
    });
    return names;
}

PositionalStatement toPositional(const QString& statement) {
    PositionalStatement out;
    out.text = withLiterals(statement, [&](const QString& name) {
        out.occurrences << name;
        return QStringLiteral("?");
    });
    return out;
}

// Replacements go to the output only and are not scanned, so a ":name" inside one stays text.
QString withLiterals(const QString& statement, const std::function<QString(const QString& name)>& literal) {
    QString text;
    int copied = 0;
    scan(statement, [&](int start, int length, const QString& name) {
        // For "a = :x" start is 4 and length 2: "a = " is copied, then the literal, and copying
        // resumes at 6.
        text += QStringView(statement).mid(copied, start - copied);
        text += literal(name);
        copied = start + length;
    });
    text += QStringView(statement).mid(copied);
    return text;
}

}  // namespace platform::db
