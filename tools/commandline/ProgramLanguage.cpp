#include "tools/commandline/ProgramLanguage.h"
#include "tools/commandline/ProgramCommandLine.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>

// The programs' compiled translations are a resource of this static library, which only a
// reference keeps in the program.
static void registerResource() { Q_INIT_RESOURCE(plant_commandline_translations); }

namespace commandline {
namespace {

struct Language {
    const char* code;                 // programs_<code>.qm
    const char* qtLocale;             // qtbase_<qtLocale>.qm, or its language's file
    const char* messageLocales[3];    // LC_MESSAGES, the first one the system has
};

const Language kLanguages[] = {
    {"pt", "pt_BR", {"pt_BR.UTF-8", "pt_PT.UTF-8", nullptr}},
    {"es", "es", {"es_ES.UTF-8", "es_MX.UTF-8", "es_AR.UTF-8"}},
    {"en", "en", {"C.UTF-8", "C", nullptr}},
};

int chosen = 0;
QTranslator* programTranslator = nullptr;
QTranslator* qtTranslator = nullptr;

bool isLanguage(int language) { return language >= 1 && language <= 3; }

// Qt's classes all name their texts' contexts with a "Q"; the module's are other names.
bool isQtContext(const char* context) { return context && context[0] == 'Q'; }

// Asked first by QCoreApplication::translate: the program's texts and Qt's in the program's
// language. Qt's texts it has no translation for keep their English source: the module, loaded
// by soap-contracts without a language of its own, would otherwise answer them in Portuguese.
class ProgramTexts : public QTranslator {
public:
    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override {
        const QString text = translated(context, sourceText, disambiguation, n);
        if (!text.isEmpty() || !isQtContext(context)) return text;
        return QString::fromUtf8(sourceText ? sourceText : "");
    }
    bool isEmpty() const override { return false; }

    static QString translated(const char* context, const char* sourceText, const char* disambiguation, int n) {
        for (const QTranslator* translator : {programTranslator, qtTranslator}) {
            if (!translator) continue;
            const QString text = translator->translate(context, sourceText, disambiguation, n);
            if (!text.isEmpty()) return text;
        }
        return {};
    }
};

// The system's messages in the language; the character set stays one that holds its letters.
void setMessageLocale(const Language& language) {
    // A LANGUAGE list would take precedence over LC_MESSAGES in the C library's messages.
    ::unsetenv("LANGUAGE");
    for (const char* name : language.messageLocales)
        if (name && std::setlocale(LC_MESSAGES, name)) break;
    if (std::strcmp(::nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace

int languageOfLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        if (std::strncmp(value, "pt", 2) == 0) return 1;
        if (std::strncmp(value, "es", 2) == 0) return 2;
        return 3;
    }
    return 3;
}

int languageOfRun(int argc, char* argv[], const char* option) {
    bool ok = false;
    const int language = rawOptionValue(argc, argv, QLatin1String(option)).toInt(&ok);
    return ok && isLanguage(language) ? language : languageOfLocale();
}

void useLanguage(int language) {
    if (!isLanguage(language)) language = 3;
    chosen = language;
    registerResource();
    const Language& l = kLanguages[language - 1];
    programTranslator = new QTranslator;
    if (!programTranslator->load(QStringLiteral(":/i18n/programs/programs_%1.qm").arg(QLatin1String(l.code)))) {
        delete programTranslator;
        programTranslator = nullptr;
    }
    qtTranslator = new QTranslator;
    if (!qtTranslator->load(QLocale(QLatin1String(l.qtLocale)), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qtTranslator;
        qtTranslator = nullptr;
    }
    setMessageLocale(l);
}

int programLanguage() { return chosen != 0 ? chosen : languageOfLocale(); }

QString programText(const char* context, const char* sourceText, const char* disambiguation, int n) {
    const QString text = ProgramTexts::translated(context, sourceText, disambiguation, n);
    return text.isEmpty() ? QString::fromUtf8(sourceText) : text;
}

void installProgramLanguage() {
    if (chosen == 0) useLanguage(languageOfLocale());
    static ProgramTexts texts;
    QCoreApplication::installTranslator(&texts);
    setMessageLocale(kLanguages[chosen - 1]);
}

}  // namespace commandline
