#pragma once
// The language dispatcher: languages numbered from 1 (1 Portuguese, the texts as written;
// 2 Spanish; 3 English; a further number once a translator for it is added). It is handed the
// translators per language; switching the active language installs the new language's
// translators and removes the old ones, and Qt tells every window to retranslate.
#include <QList>
#include <QLocale>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QTranslator>

namespace platform {

class LanguageDispatcher : public QObject {
    Q_OBJECT
public:
    explicit LanguageDispatcher(QObject* parent = nullptr);
    ~LanguageDispatcher() override;

    QStringList languages() const { return {QStringLiteral("Portuguese"), QStringLiteral("Spanish"),
                                            QStringLiteral("English")}; }
    int activeLanguage() const { return active_; }
    // The language's locale: its month and day names, its first day of the week and Qt's own
    // texts (pt_BR, es, en; a further language reads as Portuguese until it is given one here).
    static QLocale locale(int language);
    // A number outside 1..3 without translators selects language 1.
    void setActiveLanguage(int language);
    // The translator serves while its language is active; the dispatcher does not own it.
    void addTranslator(int language, QTranslator* translator);
    void removeTranslator(QTranslator* translator);

Q_SIGNALS:
    void languageChanged(int language);

private:
    void install(bool on);
    int active_ = 1;
    QMap<int, QList<QTranslator*>> translators_;
};

}  // namespace platform
