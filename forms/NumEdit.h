#pragma once
// A single-line edit box for one number. It lets in only digits, one decimal separator and a
// leading minus sign, keeps at most `Decimals` digits after the separator, toggles the sign
// with "-", checks an optional range when the focus leaves and, while it has no focus, shows
// the number formatted (fixed decimals, optional thousands separators) instead of the raw text.
// The text the user typed stays the control's text; the value is always read from it.
// Separators are those of platform::formatSettings().
#include <QLineEdit>
#include <cstdint>
#include <functional>

namespace forms {

class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject* Sender)>;

    explicit TNumEdit(QWidget* AOwner = nullptr);

    // Horizontal alignment of the number (Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter).
    Qt::Alignment Alignment() const { return FAlignment; }
    void SetAlignment(Qt::Alignment value);
    int Decimals() const { return FDecimals; }
    void SetDecimals(std::uint8_t n);
    bool ShowSeparator() const { return FShowSeparator; }
    void SetShowSeparator(bool value);
    // Both 0: no range check. A single limit cannot be set alone (see CheckRange).
    double MinValue() const { return FMinValue; }
    void SetMinValue(double value) { FMinValue = value; }
    double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double value) { FMaxValue = value; }

    double GetValue() const { return TextToValue(text()); }
    void SetValue(double x);

    // The value read from any text: the digits and the first decimal separator, negative when
    // the text starts with "-"; everything else is ignored ("12a3" reads 123).
    static double TextToValue(const QString& s);

    // What the control shows while it has no focus.
    QString FormattedText() const;

    // Events. OnKeyDown sees every key first; OnKeyPress may change or swallow (set to 0) a
    // typed character; OnOutOfRange replaces the beep of a failed range check.
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TNotifyEvent OnOutOfRange;
    std::function<void(QObject* Sender, int Key, Qt::KeyboardModifiers Shift)> OnKeyDown;
    std::function<void(QObject* Sender, QChar& Key)> OnKeyPress;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void KeyPress(QChar& Key);
    void FilterKey(QChar& CurrentKey);
    void ToggleSign(QChar& CurrentKey);
    void PlaceDecimalSeparator(QChar& CurrentKey);
    void LimitDecimals(QChar& CurrentKey);
    bool CheckRange();
    void Refuse(QChar& CurrentKey);
    // Where the text shows; a text wider than it cannot be typed or pasted (no scrolling).
    QRect TextArea() const;
    bool Fits(const QString& s) const;
    // The text once `typed` replaces the selection or goes in at the caret.
    QString WithTyped(const QString& typed) const;
    // Pastes as much of the clipboard's text as fits, beeping when some is left out.
    void PasteWhatFits();
    void SetTextKeepingCaret(const QString& s, int caret);
    void SelectAllIfFocused();
    int SelStart() const;
    bool AllSelected() const;

    Qt::Alignment FAlignment = Qt::AlignRight;
    std::uint8_t FDecimals = 2;
    double FMaxValue = 0;
    double FMinValue = 0;
    bool FShowSeparator = true;
    bool FEntered = false;      // between a focus-enter and its focus-exit
    bool FClickEntered = false;  // the focus came with a mouse click not yet processed
};

}  // namespace forms
