#include "translations/ModuleTranslations.h"

#include "platform/app/LanguageDispatcher.h"

#include <QDir>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTranslator>

// The compiled translations are a resource of the library, registered by a static initialiser
// that may run after the module's start-up, which already needs them.
static void registerResource() { Q_INIT_RESOURCE(module_translations_translations); }

namespace translations {

QList<int> registerTranslations(platform::LanguageDispatcher& dispatcher, const QString& folder) {
    registerResource();
    static const QRegularExpression name(QStringLiteral("^antemortem_(\\d+)_\\w+\\.qm$"));
    QList<int> numbers;
    const QDir dir(folder);
    for (const QString& file : dir.entryList({QStringLiteral("antemortem_*.qm")}, QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch match = name.match(file);
        const int number = match.captured(1).toInt();
        if (number < 2) continue;  // language 1 is the source texts themselves
        auto* translator = new QTranslator(&dispatcher);
        if (!translator->load(dir.filePath(file))) {
            delete translator;
            continue;
        }
        dispatcher.addTranslator(number, translator);
        numbers.append(number);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

QList<int> registerQtTranslations(platform::LanguageDispatcher& dispatcher) {
    QList<int> served;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (int language = 1; language <= 3; ++language) {
        auto* translator = new QTranslator(&dispatcher);
        // Finds qtbase_pt_BR.qm, or qtbase_pt.qm when there is only that.
        if (!translator->load(platform::LanguageDispatcher::locale(language), QStringLiteral("qtbase"),
                              QStringLiteral("_"), folder)) {
            delete translator;
            continue;
        }
        dispatcher.addTranslator(language, translator);
        served.append(language);
    }
    return served;
}

}  // namespace translations
