#pragma once
// The module's compiled translations. Every text the module shows is written in Portuguese
// (language 1) and passes through Qt's translation system; each further language is one file
// "antemortem_<number>_<locale>.ts" in this folder, compiled at build time and embedded in the
// library as "antemortem_<number>_<locale>.qm". The number is the language's number in the
// language dispatcher.
#include <QList>
#include <QString>

namespace platform {
class LanguageDispatcher;
}

namespace translations {

// Loads every compiled translation found in `folder` and hands each to the dispatcher under
// its number; the translators live as long as the dispatcher. Returns the numbers, ascending.
QList<int> registerTranslations(platform::LanguageDispatcher& dispatcher,
                                const QString& folder = QStringLiteral(":/i18n"));

// Hands the dispatcher Qt's own translations (print dialog, standard buttons, context menus) for
// each of the module's languages, from Qt's translations folder (Debian's qt6-translations-l10n).
// A language without such a file keeps Qt's English texts. Returns the languages served.
QList<int> registerQtTranslations(platform::LanguageDispatcher& dispatcher);

}  // namespace translations
