#pragma once
// The translation table of the report-filter base window (siLang_F_Print_Form5).
#include "forms/translations/WindowTranslations.h"

namespace forms {

const QList<TranslationRow>& printForm5Texts();

}  // namespace forms
