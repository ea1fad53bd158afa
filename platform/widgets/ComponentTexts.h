#pragma once
// The texts the components show of their own (the date popup's buttons), and the translations a
// localizer file gives them. The file holds one section per language, headed by its decimal
// language identifier in square brackets, in the file's own order; each line of a section is a
// component text's identifier, "=", and its text ("cxSDatePopupToday=Hoje").
#include <QString>

namespace platform::widgets {

// Takes the texts of the file's language at `languageIndex` (counted from 0, in the file's
// order) in place of the built-in ones. False, with the built-in texts kept, when the file cannot
// be read or has no such language.
bool loadComponentTexts(const QString& file, int languageIndex);
// Back to the built-in texts.
void clearComponentTexts();
// The text of the component text `id`: the loaded translation, else `builtIn`.
QString componentText(const char* id, const QString& builtIn);

}  // namespace platform::widgets
