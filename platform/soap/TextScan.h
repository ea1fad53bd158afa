#pragma once
// A cursor over the text of a simple value, for the hand-written readers of XML Schema's
// lexical forms (dates, decimals): ASCII digits only, as XML Schema says.
#include <QStringView>

namespace platform::soap {

class TextScan {
public:
    explicit TextScan(QStringView text) : text_(text) {}

    bool atEnd() const { return at_ == text_.size(); }
    char16_t peek() const { return atEnd() ? u'\0' : text_[at_].unicode(); }
    // Moves past c when it comes next.
    bool take(char16_t c) {
        if (atEnd() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
    // How many digits come next.
    qsizetype digitsAhead() const {
        qsizetype n = 0;
        while (at_ + n < text_.size() && isDigit(text_[at_ + n].unicode())) ++n;
        return n;
    }
    // The digits that come next (perhaps none), moved past.
    QStringView digits() {
        const QStringView out = text_.sliced(at_, digitsAhead());
        at_ += out.size();
        return out;
    }
    // Exactly count digits as a number (count at most 18), moved past; false otherwise.
    bool number(qsizetype count, qint64& value) {
        if (digitsAhead() < count) return false;
        value = 0;
        for (qsizetype i = 0; i < count; ++i) value = value * 10 + (text_[at_ + i].unicode() - u'0');
        at_ += count;
        return true;
    }

private:
    static bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

    QStringView text_;
    qsizetype at_ = 0;
};

}  // namespace platform::soap
