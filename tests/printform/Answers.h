#pragma once
// Answers for testsupport::answerModals.
#include "tests/support/ModalDialogs.h"

#include <QWidget>

// Clicks the button of that caption (without "&") in whatever dialog shows.
inline auto press(const QString& caption) {
    return [caption](QWidget* dialog) { testsupport::clickButton(dialog, caption); };
}
