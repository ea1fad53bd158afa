/*
 * Draws a label's text cut in the middle to its current width, while the stored text stays whole.
 * The tool tip is worked out again whenever text or size changes.
 */
#include "forms/ElidedLabel.h"

#include <QPainter>
#include <QStyle>

namespace forms {

QString ElidedLabel::shownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
}

void ElidedLabel::setText(const QString& text) {
    QLabel::setText(text);
    updateToolTip();
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(),
                          shownText(), foregroundRole());
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    updateToolTip();
}

// An empty tool tip shows nothing, so uncut text has none.
void ElidedLabel::updateToolTip() { setToolTip(shownText() == text() ? QString() : text()); }

}  // namespace forms
