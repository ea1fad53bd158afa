#pragma once
// A one-line label that keeps its size: a text longer than the label is shown with its middle
// left out ("VORTA ALIMENTOS ... - FILIAL RIO VERDE"), so that both ends stay readable, and the
// whole text becomes the label's tool tip. text() is always the whole text.
#include <QLabel>

namespace forms {

class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // What the label shows in its current width.
    QString shownText() const;
    void setText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateToolTip();
};

}  // namespace forms
