#pragma once
// A window's translation table kept in code: each row gives a text as the window writes it
// (Portuguese, language 1) and its Spanish (2) and English (3) forms, under a translation
// context (the window's class, or "MessageDlg" for the standard message dialogs). While the
// object lives, the table serves through the shared data module's language dispatcher, so the
// texts follow the user's active language.
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QTranslator>

namespace platform {
class LanguageDispatcher;
}

namespace forms {

struct TranslationRow {
    const char* context;
    const char* portuguese;
    const char* spanish;
    const char* english;
};

// One language of a table.
class TableTranslator : public QTranslator {
public:
    TableTranslator(const QList<TranslationRow>& rows, int language, QObject* parent);
    bool isEmpty() const override { return texts_.isEmpty(); }
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;

private:
    QHash<QPair<QByteArray, QByteArray>, QString> texts_;
};

class WindowTranslations : public QObject {
public:
    // Registers the table's Spanish and English translators with the data module's dispatcher
    // (when the data module exists); `owner` ends the registration when it is destroyed.
    WindowTranslations(const QList<TranslationRow>& rows, QObject* owner);
    ~WindowTranslations() override;

private:
    QPointer<platform::LanguageDispatcher> dispatcher_;
    QList<TableTranslator*> translators_;
};

}  // namespace forms
