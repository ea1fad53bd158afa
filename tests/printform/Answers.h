#pragma once
// Answers for testsupport::answerModals.
#include "tests/support/ModalDialogs.h"

#include <QAbstractButton>
#include <QWidget>

// Clicks the button of that caption (without "&") in whatever dialog shows.
inline auto press(const QString& caption) {
    return [caption](QWidget* dialog) { testsupport::clickButton(dialog, caption); };
}

// "Yes" to a question, "OK" to a message.
inline void agree(QWidget* dialog) {
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) {
        if (b->text().remove(u'&') == u"Yes") return testsupport::clickButton(dialog, QStringLiteral("Yes"));
    }
    testsupport::clickButton(dialog, QStringLiteral("OK"));
}
