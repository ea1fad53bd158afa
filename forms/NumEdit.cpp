#include "forms/NumEdit.h"

#include "platform/app/FormatSettings.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace forms {
namespace {

QChar decimalSeparator() { return platform::formatSettings().decimalSeparator; }

// x with `decimals` digits after the separator of the settings, optionally grouped in thousands.
QString formatNumber(double x, int decimals, bool thousands) {
    QString digits = QString::number(x, 'f', decimals);  // C locale: "-" and "."
    const bool negative = digits.startsWith(u'-');
    if (negative) digits.remove(0, 1);
    const bool zero = std::all_of(digits.cbegin(), digits.cend(),
                                  [](QChar c) { return c == u'0' || c == u'.'; });
    const int dot = digits.indexOf(u'.');
    QString whole = dot < 0 ? digits : digits.left(dot);
    if (thousands)
        for (int i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, platform::formatSettings().thousandSeparator);
    QString result = (negative && !zero ? QStringLiteral("-") : QString()) + whole;
    if (dot >= 0) result += decimalSeparator() + digits.mid(dot + 1);
    return result;
}

// The character a key types, as the edit's key-press step sees it: control characters for
// Enter, Backspace, Escape and Ctrl+letter; null for keys that type nothing (arrows, Delete...).
QChar typedChar(const QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return QChar(13);
        case Qt::Key_Backspace:
            return QChar(8);
        case Qt::Key_Escape:
            return QChar(27);
        default:
            break;
    }
    const Qt::KeyboardModifiers mods = e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (mods == Qt::ControlModifier && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
        return QChar(e->key() - Qt::Key_A + 1);
    if (e->key() >= Qt::Key_Escape || mods != Qt::NoModifier || e->text().isEmpty()) return {};
    return e->text().at(0);
}

}  // namespace

TNumEdit::TNumEdit(QWidget* AOwner) : QLineEdit(AOwner) {
    QLineEdit::setAlignment(FAlignment | Qt::AlignVCenter);
}

void TNumEdit::SetAlignment(Qt::Alignment value) {
    value &= Qt::AlignHorizontal_Mask;
    if (value == FAlignment) return;
    FAlignment = value;
    QLineEdit::setAlignment(FAlignment | Qt::AlignVCenter);
    SelectAllIfFocused();
}

void TNumEdit::SetDecimals(std::uint8_t n) {
    const double x = GetValue();
    FDecimals = n;
    SetValue(x);
}

void TNumEdit::SetShowSeparator(bool value) {
    if (value == FShowSeparator) return;
    FShowSeparator = value;
    update();
}

void TNumEdit::SetValue(double x) {
    setText(formatNumber(x, FDecimals, false));
    SelectAllIfFocused();
    update();
}

double TNumEdit::TextToValue(const QString& s) {
    const QChar separator = decimalSeparator();
    QString accumulator = QStringLiteral("0");
    for (QChar c : s) {
        if (c == separator && !accumulator.contains(separator))
            accumulator += c;
        else if (c >= u'0' && c <= u'9')
            accumulator += c;
    }
    const bool negative = accumulator != QStringLiteral("0") && s.startsWith(u'-');
    const double value = accumulator.replace(separator, u'.').toDouble();
    return negative ? -value : value;
}

QString TNumEdit::FormattedText() const { return formatNumber(GetValue(), FDecimals, FShowSeparator); }

bool TNumEdit::event(QEvent* e) {
    // Undo and redo are no keys of this control (their characters are refused), so the
    // window's shortcuts on them take precedence.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
            e->ignore();
            return true;
        }
    }
    return QLineEdit::event(e);
}

void TNumEdit::keyPressEvent(QKeyEvent* e) {
    if (OnKeyDown) OnKeyDown(this, e->key(), e->modifiers());
    // Selecting types no character: it is not one of the keys the number filters.
    if (e->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    const QChar typed = typedChar(e);
    if (typed.isNull()) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    QChar key = typed;
    KeyPress(key);
    if (key.unicode() >= 32 && !Fits(WithTyped(QString(key))))
        Refuse(key);  // the box does not scroll: typing stops at its visible width
    if (key.unicode() >= 32)
        insert(QString(key));
    else if (key == QChar(22) && key == typed)
        PasteWhatFits();
    else if (!key.isNull() && key == typed)
        QLineEdit::keyPressEvent(e);  // Backspace, copy and cut
}

QRect TNumEdit::TextArea() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    // The edit's own text area: its contents rectangle, margins and side gap.
    constexpr int sideGap = 2;
    return style()->subElementRect(QStyle::SE_LineEditContents, &option, this)
        .marginsRemoved(textMargins())
        .adjusted(sideGap, 0, -sideGap, 0);
}

bool TNumEdit::Fits(const QString& s) const { return fontMetrics().horizontalAdvance(s) <= TextArea().width(); }

QString TNumEdit::WithTyped(const QString& typed) const {
    return QString(text()).replace(SelStart(), selectionLength(), typed);
}

void TNumEdit::PasteWhatFits() {
    if (isReadOnly()) return;
    QString pasted = QApplication::clipboard()->text();
    if (Fits(WithTyped(pasted))) {
        paste();
        return;
    }
    while (!pasted.isEmpty() && !Fits(WithTyped(pasted))) pasted.chop(1);
    QApplication::beep();
    insert(pasted);
}

void TNumEdit::KeyPress(QChar& Key) {
    if (OnKeyPress) OnKeyPress(this, Key);
    QChar CurrentKey = Key;
    if (!CurrentKey.isNull()) FilterKey(CurrentKey);
    if (CurrentKey == u'-') ToggleSign(CurrentKey);
    if (CurrentKey == decimalSeparator()) PlaceDecimalSeparator(CurrentKey);
    if (!CurrentKey.isNull()) LimitDecimals(CurrentKey);
    Key = CurrentKey;
}

void TNumEdit::FilterKey(QChar& CurrentKey) {
    if (CurrentKey == u',' || CurrentKey == u'.') CurrentKey = decimalSeparator();
    static const QString accepted = QStringLiteral("\x03\x08\x16\x18,-.0123456789");
    if (!accepted.contains(CurrentKey))
        Refuse(CurrentKey);
    else if (text().startsWith(u'-') && SelStart() == 0 && selectionLength() == 0 && CurrentKey != u'-')
        Refuse(CurrentKey);  // nothing goes in front of the minus sign
    else if (CurrentKey == decimalSeparator() && FDecimals == 0)
        Refuse(CurrentKey);
}

void TNumEdit::ToggleSign(QChar& CurrentKey) {
    if (AllSelected()) return;  // the "-" replaces the selection: a new negative number
    const QString before = text();
    const double value = GetValue();
    QString after = before;
    if (value > 0)
        after.prepend(u'-');
    else if (value < 0)
        after.remove(0, 1);
    SetTextKeepingCaret(after, SelStart() + int(after.size() - before.size()));
    CurrentKey = QChar();
}

void TNumEdit::PlaceDecimalSeparator(QChar& CurrentKey) {
    const QString t = text();
    const int existing = t.indexOf(decimalSeparator());
    if (existing >= 0 && !AllSelected()) {
        setCursorPosition(existing + 1);
        CurrentKey = QChar();
    } else if (!AllSelected()) {
        // The separator replaces the selection and may be followed by at most Decimals digits;
        // the cut drops the selection, so it is taken out first (a selected minus sign would
        // otherwise end up behind the separator).
        const int caret = SelStart();
        const QString kept = QString(t).remove(caret, selectionLength());
        if (caret + FDecimals < kept.size()) SetTextKeepingCaret(kept.left(caret + FDecimals), caret);
    }
}

void TNumEdit::LimitDecimals(QChar& CurrentKey) {
    const QString t = text();
    const int p = t.indexOf(decimalSeparator()) + 1;  // 1-based; 0 when there is none
    const int caret = SelStart();
    if (p == 0 || caret < p || t.size() - p < FDecimals || selectionLength() != 0) return;
    if (caret < t.size())
        SetTextKeepingCaret(t.left(t.size() - 1), caret);  // typing inside full decimals overwrites from the right
    else if (CurrentKey != QChar(8))
        Refuse(CurrentKey);
}

bool TNumEdit::CheckRange() {
    if (FMaxValue == 0 && FMinValue == 0) return true;
    const double value = GetValue();
    if (FMinValue <= value && value <= FMaxValue) return true;
    if (OnOutOfRange)
        OnOutOfRange(this);
    else
        QApplication::beep();
    selectAll();
    setFocus(Qt::OtherFocusReason);
    return false;
}

void TNumEdit::Refuse(QChar& CurrentKey) {
    QApplication::beep();
    CurrentKey = QChar();
}

void TNumEdit::SetTextKeepingCaret(const QString& s, int caret) {
    setText(s);
    setCursorPosition(qMax(0, caret));
}

void TNumEdit::SelectAllIfFocused() {
    if (hasFocus()) selectAll();
}

int TNumEdit::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

bool TNumEdit::AllSelected() const { return selectionLength() == text().size(); }

void TNumEdit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (FEntered) return;  // the window became active again; the control never left
    FEntered = true;
    FClickEntered = e->reason() == Qt::MouseFocusReason;
    setText(formatNumber(GetValue(), FDecimals, false));
    if (OnEnter) OnEnter(this);
    selectAll();
}

void TNumEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    FClickEntered = false;
    // Another window or a popup taking the focus is no exit: the control keeps its place.
    const bool leaves = e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
    if (!FEntered || !leaves) {
        update();
        return;
    }
    FEntered = false;
    if (!CheckRange()) return;
    update();
    if (OnExit) OnExit(this);
}

void TNumEdit::mousePressEvent(QMouseEvent* e) {
    QLineEdit::mousePressEvent(e);
    if (FClickEntered) selectAll();  // the first click selects everything, later ones place the caret
    FClickEntered = false;
}

void TNumEdit::paintEvent(QPaintEvent* e) {
    if (hasFocus()) {
        QLineEdit::paintEvent(e);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    const QRect r = TextArea();
    painter.setFont(font());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.setClipRect(r);
    painter.drawText(r, int(FAlignment | Qt::AlignVCenter), FormattedText());
}

}  // namespace forms
