// plant-host: stands in for the plant's management system. Opens the plant database, hands
// its connection to the report module and asks for the ante-mortem report.
#include "host/HostSession.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <cstdio>
#include <exception>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("plant-host"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Stand-in for the plant's management system: opens the plant database, writes its connection\n"
        "parameters into the session table, loads the report module, hands it the connection (DBSync)\n"
        "and releases it (LibExit) before unloading."));
    parser.addHelpOption();
    const QCommandLineOption dbOption(QStringLiteral("db"),
                                      QStringLiteral("Embedded SQLite plant database file (default: %1)."),
                                      QStringLiteral("FILE"), QStringLiteral("plant-demo.db"));
    const QCommandLineOption languageOption(QStringLiteral("language"),
                                            QStringLiteral("Language of the module: 1 Portuguese, 2 Spanish, 3 English."),
                                            QStringLiteral("1|2|3"), QStringLiteral("1"));
    const QCommandLineOption moduleOption(QStringLiteral("module"),
                                          QStringLiteral("Path of the module library (default: beside this program)."),
                                          QStringLiteral("FILE"));
    parser.addOptions({dbOption, languageOption, moduleOption});
    parser.process(app);

    HostOptions options;
    options.databaseFile = parser.value(dbOption);
    bool ok = false;
    options.language = parser.value(languageOption).toInt(&ok);
    if (!ok || options.language < 1 || options.language > 3) {
        std::fprintf(stderr, "plant-host: --language must be 1, 2 or 3\n");
        return 2;
    }
    options.modulePath = parser.isSet(moduleOption)
                             ? parser.value(moduleOption)
                             : QDir(QApplication::applicationDirPath()).filePath(QStringLiteral("libD83171_EV2103.so"));

    try {
        HostSession session(options);
        session.openDatabase();
        session.writeSessionParameters();
        session.loadModule();
        session.dbSync();
        session.libExit();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "plant-host: %s\n", e.what());
        return 1;
    }
    return 0;
}
