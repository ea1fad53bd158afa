/*
 * Keeps a list of translators per language number and has only the active language's list
 * installed in the application. A switch also updates the shared format settings' language locale
 * before it emits `languageChanged`, so receivers already read the new one.
 */
#include "platform/app/LanguageDispatcher.h"

#include "platform/app/FormatSettings.h"

#include <QCoreApplication>

namespace platform {

LanguageDispatcher::LanguageDispatcher(QObject* parent) : QObject(parent) {
    formatSettings().languageLocale = locale(active_);
}

LanguageDispatcher::~LanguageDispatcher() { install(false); }

void LanguageDispatcher::install(bool on) {
    // Translators can be registered before the application object exists or outlive it; nothing is
    // installed then.
    if (!QCoreApplication::instance()) return;
    for (QTranslator* t : translators_.value(active_)) {
        if (on)
            QCoreApplication::installTranslator(t);
        else
            QCoreApplication::removeTranslator(t);
    }
}

QLocale LanguageDispatcher::locale(int language) {
    switch (language) {
        case 2:
            return QLocale(QLocale::Spanish, QLocale::Spain);
        case 3:
            return QLocale(QLocale::English, QLocale::UnitedStates);
        default:
            return QLocale(QLocale::Portuguese, QLocale::Brazil);
    }
}

void LanguageDispatcher::setActiveLanguage(int language) {
    // With no translators for 4, a request for 4 selects 1; 2 and 3 are accepted even with empty
    // lists.
    const bool known = language >= 1 && (language <= 3 || !translators_.value(language).isEmpty());
    if (!known) language = 1;
    // `install()` works on `active_`, so the old list must come out before the number changes.
    install(false);
    active_ = language;
    formatSettings().languageLocale = locale(active_);
    install(true);
    Q_EMIT languageChanged(active_);
}

void LanguageDispatcher::addTranslator(int language, QTranslator* translator) {
    translators_[language].append(translator);
    if (language == active_ && QCoreApplication::instance()) QCoreApplication::installTranslator(translator);
}

void LanguageDispatcher::removeTranslator(QTranslator* translator) {
    for (auto& list : translators_) list.removeAll(translator);
    if (QCoreApplication::instance()) QCoreApplication::removeTranslator(translator);
}

}  // namespace platform
