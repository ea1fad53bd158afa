#pragma once
// Answers for testsupport::answerModals.
#include "tests/support/ModalDialogs.h"

#include <QAbstractButton>
#include <QWidget>

// Clicks the button of that caption (without "&") in whatever dialog shows.
inline auto press(const QString& caption) {
    return [caption](QWidget* dialog) { testsupport::clickButton(dialog, caption); };
}

// Clicks the first of `captions` that the dialog has ("Yes" to a question, "OK" to a message).
inline auto firstOf(const QStringList& captions) {
    return [captions](QWidget* dialog) {
        QStringList present;
        for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) present << b->text().remove(u'&');
        for (const QString& c : captions) {
            if (present.contains(c)) return testsupport::clickButton(dialog, c);
        }
        testsupport::clickButton(dialog, captions.last());
    };
}
inline const auto agree = firstOf({QStringLiteral("Yes"), QStringLiteral("OK")});
inline const auto decline = firstOf({QStringLiteral("No"), QStringLiteral("OK")});
