/*
 * Turns a table of rows into one hash for each language and lends these to the shared dispatcher
 * while the owner lives.
 */
#include "forms/translations/WindowTranslations.h"

#include "module/U_Datamodule_Library.h"

namespace forms {

TableTranslator::TableTranslator(const QList<TranslationRow>& rows, int language, QObject* parent)
    : QTranslator(parent) {
    for (const TranslationRow& row : rows) {
        // Language 2 takes the Spanish column and any other number the English one.
        const char* text = language == 2 ? row.spanish : row.english;
        // If two rows share context and source text, the later one wins.
        texts_.insert({QByteArray(row.context), QByteArray(row.portuguese)}, QString::fromUtf8(text));
    }
}

QString TableTranslator::translate(const char* context, const char* sourceText, const char*, int) const {
    // An unknown text gives a null string, which Qt takes as "no translation here".
    return texts_.value({QByteArray(context), QByteArray(sourceText)});
}

WindowTranslations::WindowTranslations(const QList<TranslationRow>& rows, QObject* owner) : QObject(owner) {
    // Without the data module nothing is registered, and dispatcher_ stays null for the
    // destructor.
    if (!DataModule_Library) return;
    dispatcher_ = DataModule_Library->siLangDispatcher_Main;
    for (int language : {2, 3}) {
        auto* translator = new TableTranslator(rows, language, this);
        translators_.append(translator);
        dispatcher_->addTranslator(language, translator);
    }
}

WindowTranslations::~WindowTranslations() {
    // The QPointer is null if the dispatcher died first. The translators are still alive here,
    // because QObject deletes children only after this body.
    if (dispatcher_)
        for (TableTranslator* t : translators_) dispatcher_->removeTranslator(t);
}

}  // namespace forms
