#pragma once
// The translation table of the ante-mortem report window: its caption, the steps of its run and
// the messages the window adds to the report's own.
#include "forms/translations/WindowTranslations.h"

namespace forms {

const QList<TranslationRow>& anteMortemTexts();

}  // namespace forms
