// The three programs speak one command-line language: help and version on standard output with
// status 0, a usage error as one line on standard error with status 2, nothing on standard error
// on a normal run (no runtime folder in the environment either), and plant-host's language
// following the user's locale when the command line names none; one language per run.
#include "tests/plantdb/TestPlantDatabase.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <clocale>
#include <gtest/gtest.h>

namespace {

// The names do double duty: run() appends each to BIN_DIR to find the executable, and the help and
// version texts must begin with or contain the same name. Only the help and version test loops
// over this list; the other tests carry their own tables, so a program added here gets no further
// checks by itself.
const char* const kPrograms[] = {"plant-host", "plantdb", "soap-contracts"};

struct ProgramRun {
    int exitCode;
    // Empty when run() sent standard output to a file, because QProcess then has no pipe to read
    // it from.
    QString output;
    QString errors;
};

// Each test gets its own fixture object, and so its own temporary folder, removed when the test
// ends. Tests describe a run as program, arguments and NAME=value settings; run() starts the real
// executable, waits for it and hands back its status and both streams for the test to compare.
class CommandLine : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(temp_.isValid()); }

    // A run as from cron or ssh: no display and no XDG_RUNTIME_DIR.
    ProgramRun run(const QString& program, const QStringList& arguments, const QStringList& settings = {},
                   const QString& standardOutput = {}) {
        // Whatever is not removed or replaced below is inherited, the caller's locale included. A
        // test that expects English text without setting LC_ALL therefore relies on being started
        // under a locale that gives English.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // LANGUAGE goes too, because it can outrank LC_ALL when message translations are chosen
        // and would defeat the locale cases below.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR", "LANGUAGE"})
            env.remove(name);
        // Temporary files land in the test's own folder, which is what lets a test look there for
        // leftovers after the programs have ended.
        env.insert("TMPDIR", temp_.path());
        env.insert("XDG_DATA_HOME", temp_.filePath("data"));
        // Applied last, so a setting overrides the values above. The split is at the first '='
        // only: "LC_ALL=pt_BR.UTF-8" gives LC_ALL and pt_BR.UTF-8, a value may itself contain '=',
        // and "LANG=" sets an empty value.
        for (const QString& setting : settings) env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
        QProcess p;
        p.setProcessEnvironment(env);
        if (!standardOutput.isEmpty()) p.setStandardOutputFile(standardOutput);
        p.start(QStringLiteral(BIN_DIR "/") + program, arguments);
        // False after two minutes, and also when the program could not be started. EXPECT is used
        // because ASSERT cannot appear in a function that returns a value. Waiting also drains the
        // pipes, so long output does not block the program.
        EXPECT_TRUE(p.waitForFinished(120000)) << program.toStdString();
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

    QTemporaryDir temp_;
};

TEST_F(CommandLine, HelpAndVersionGoToStandardOutput) {
    for (const char* program : kPrograms) {
        for (const char* help : {"--help", "-h"}) {
            const ProgramRun r = run(program, {help});
            EXPECT_EQ(r.exitCode, 0) << program << help;
            EXPECT_TRUE(r.output.startsWith(QStringLiteral("Usage: %1 [options]").arg(program))) << r.output.toStdString();
            EXPECT_TRUE(r.errors.isEmpty()) << r.errors.toStdString();
        }
        const ProgramRun r = run(program, {"--version"});
        EXPECT_EQ(r.exitCode, 0) << program;
        // The whole output is compared, so one extra line or a missing newline fails.
        // PLANT_VERSION has to be a string literal, since it is joined to its neighbours at
        // compile time.
        EXPECT_EQ(r.output.toStdString(), std::string(program) + " " PLANT_VERSION "\n");
        EXPECT_TRUE(r.errors.isEmpty()) << r.errors.toStdString();
    }
}

TEST_F(CommandLine, AUsageErrorIsOneLineNamingTheFault) {
    // The two plant-host date cases differ in kind: 2026-12-16 has the wrong form, while
    // 32/12/2026 has the right form but no such day. plantdb takes the opposite form, so there
    // 16/12/2026 is the error. The line field omits the newline, which the comparison adds.
    const struct {
        const char* program;
        QStringList arguments;
        const char* line;
    } cases[] = {
        {"plant-host", {"--bogus"}, "plant-host: Unknown option 'bogus'. (see --help)"},
        {"plantdb", {"--bogus"}, "plantdb: Unknown option 'bogus'. (see --help)"},
        {"soap-contracts", {"--bogus"}, "soap-contracts: Unknown option 'bogus'. (see --help)"},
        {"plant-host", {"report", "--date=2026-12-16"}, "plant-host: '2026-12-16' is not a valid date: --date takes dd/mm/yyyy"},
        {"plant-host", {"report", "--date", "32/12/2026"}, "plant-host: '32/12/2026' is not a valid date: --date takes dd/mm/yyyy"},
        {"plant-host", {"--language=0", "check"}, "plant-host: --language must be 1, 2 or 3, not '0'"},
        {"plant-host", {"--db"}, "plant-host: Missing value after '--db'. (see --help)"},
        {"plantdb", {"create", "a.db", "--today=16/12/2026"}, "plantdb: --today must be a date yyyy-mm-dd, not \"16/12/2026\" (see --help)"},
        {"plantdb", {"days"}, "plantdb: expected one FILE after days, got 0 (see --help)"},
        {"soap-contracts", {"request", "ICargas"}, "soap-contracts: expected: soap-contracts request INTERFACE OPERATION"},
    };
    for (const auto& c : cases) {
        const ProgramRun r = run(c.program, c.arguments);
        EXPECT_EQ(r.exitCode, 2) << c.line;
        // Equality over the whole stream also proves that there is exactly one line, with no usage
        // text or Qt warning around it.
        EXPECT_EQ(r.errors.toStdString(), std::string(c.line) + "\n");
        EXPECT_TRUE(r.output.isEmpty()) << r.output.toStdString();
    }
}

// Without XDG_RUNTIME_DIR Qt would say so on standard error; the programs give it a private
// folder, which goes with the program.
TEST_F(CommandLine, ANormalRunWithoutARuntimeFolderPrintsOnlyItsResult) {
    plantdb::test::TestPlantDatabase plant(3, QDate::currentDate(), plantdb::test::Backend::Sqlite);
    const struct {
        const char* program;
        QStringList arguments;
    } cases[] = {
        {"plantdb", {"create", temp_.filePath("new.db"), "--seed=2"}},
        {"plantdb", {"days", plant.location()}},
        {"soap-contracts", {"interfaces"}},
        {"plant-host", {"check", "--db", plant.location()}},
        {"plant-host", {"report", "--db=" + plant.location(), "--date", QDate::currentDate().toString("dd/MM/yyyy")}},
    };
    for (const auto& c : cases) {
        const ProgramRun r = run(c.program, c.arguments, {"PLANT_DB_ROLE_PASSWORD=senha"});
        EXPECT_EQ(r.exitCode, 0) << c.program << ": " << r.errors.toStdString();
        EXPECT_TRUE(r.errors.isEmpty()) << c.program << ": " << r.errors.toStdString();
    }
    // Checked after every program has exited. TMPDIR is this folder, so a private runtime folder
    // left behind would be listed here; hidden entries are included so that a dotted name matching
    // the pattern is not filtered out by attribute.
    EXPECT_TRUE(QDir(temp_.path()).entryList({"runtime-*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
}

// What a program prints and nobody receives is a failure, help and listings included.
TEST_F(CommandLine, OutputThatCannotBeWrittenIsAFailure) {
    plantdb::test::TestPlantDatabase plant(3, QDate::currentDate(), plantdb::test::Backend::Sqlite);
    const struct {
        const char* program;
        QStringList arguments;
    } cases[] = {
        {"plant-host", {"--help"}},
        {"plantdb", {"--help"}},
        {"soap-contracts", {"--help"}},
        {"soap-contracts", {"call", "--help"}},
        {"plant-host", {"--version"}},
        {"plantdb", {"--version"}},
        {"plantdb", {"days", plant.location()}},
        {"plantdb", {"create", temp_.filePath("full.db"), "--seed=2"}},
        {"soap-contracts", {"interfaces"}},
        {"soap-contracts", {"operations", "ICargas"}},
        {"soap-contracts", {"wsdl", "ICargas"}},
        {"plant-host", {"report", "--db", plant.location(), "--date", QDate::currentDate().toString("dd/MM/yyyy")}},
    };
    for (const auto& c : cases) {
        const std::string what = c.program + (" " + c.arguments.join(u' ')).toStdString();
        // /dev/full opens normally but refuses every write with "no space left". Short output may
        // sit in a buffer until it is flushed, so a program passes only if it also notices a
        // failure at the final flush.
        const ProgramRun r = run(c.program, c.arguments, {"PLANT_DB_ROLE_PASSWORD=senha"}, "/dev/full");
        // Status 1 marks a failure while running, as opposed to the 2 of a usage error.
        EXPECT_EQ(r.exitCode, 1) << what << ": " << r.errors.toStdString();
        // Only the start of the message is fixed, since the rest may vary by program; the newline
        // count below keeps it to a single line.
        EXPECT_TRUE(r.errors.startsWith(QStringLiteral("%1: cannot write ").arg(c.program))) << what << ": " << r.errors.toStdString();
        EXPECT_EQ(r.errors.count(u'\n'), 1) << what << ": " << r.errors.toStdString();
    }
}

// The report's steps are told in the module's language: the one asked for, else the locale's.
TEST_F(CommandLine, PlantHostsLanguageFollowsTheLocaleWhenNoneIsAskedFor) {
    plantdb::test::TestPlantDatabase plant(3, QDate::currentDate(), plantdb::test::Backend::Sqlite);
    // Both Portuguese locales give the same text, and a Spanish one needs no particular country.
    // German, "C" and an unknown locale fall back to English. The last row sets a Spanish locale
    // against --language 1 and expects Portuguese, so the option wins.
    const struct {
        const char* locale;
        QStringList language;
        const char* firstStep;
    } cases[] = {
        {"pt_BR.UTF-8", {}, "Consultando os lotes do dia..."},
        {"pt_PT.UTF-8", {}, "Consultando os lotes do dia..."},
        {"es_AR.UTF-8", {}, "Consultando los lotes del día..."},
        {"de_DE.UTF-8", {}, "Reading the day's lots..."},
        {"C", {}, "Reading the day's lots..."},
        {"xx_YY", {}, "Reading the day's lots..."},
        {"es_ES.UTF-8", {"--language", "1"}, "Consultando os lotes do dia..."},
    };
    for (const auto& c : cases) {
        const ProgramRun r = run("plant-host",
                          QStringList{"report", "--progress", "--db", plant.location(), "--date",
                                      QDate::currentDate().toString("dd/MM/yyyy")} + c.language,
                          {QStringLiteral("LC_ALL=") + c.locale});
        EXPECT_EQ(r.exitCode, 0) << c.locale << ": " << r.errors.toStdString();
        // The 0 is the progress value after the first step's text: es_AR must begin
        // "plant.progress: Consultando los lotes del día... 0 ". Later steps are not compared
        // here.
        EXPECT_TRUE(r.errors.startsWith(QStringLiteral("plant.progress: %1 0 ").arg(QString::fromUtf8(c.firstStep))))
            << c.locale << ": " << r.errors.toStdString();
    }
}

// Words that only one of the three languages writes: Qt's, the programs', the module's and the
// system's texts (strerror) among them.
struct Language {
    const char* name;
    // Matched as case-sensitive substrings, and used both ways: a run must contain at least one
    // word of its own language and none of the others'. A new word must therefore not occur in the
    // other languages' texts, nor in echoed arguments or paths. The spaces in " the " or " da "
    // keep them from matching inside longer words.
    QStringList words;
};
const Language kEnglish{"English", {"Usage: ", "Options:", "Arguments:", "Displays ", "cannot ", "No such file",
                                    "No space left", "pages so far", "must be", "unknown command", "Reading the",
                                    "see --help", "not found", "already exists", "no database", " the "}};
const Language kPortuguese{"Portuguese", {"Opções", "Mostra ", "não ", "Não ", "páginas até", "Arquivo ou diretório",
                                          "espaço", "Consultando os", "desconhecido", "veja --help", "deve ser", "já existe", " do ", " da "}};
// Near twins of the Portuguese list stay distinct as substrings: "Consultando los" does not
// contain "Consultando os", nor does "veja --help" contain "vea --help".
const Language kSpanish{"Spanish", {"Opciones", "Muestra ", "no se pudo", "páginas hasta", "No existe el",
                                    "No queda espacio", "Consultando los", "desconocida", "vea --help", "debe ser", "no encontrada", "ya existe", "ninguna", " del ",
                                    " los ", " las "}};

// Each program's help, a usage error, a failed write and a progress run, under each locale (and
// plant-host's --language over the locale): every line in the run's one language.
TEST_F(CommandLine, EveryProgramSpeaksOneLanguagePerRun) {
    // Asked in the test's own process only to learn whether the locale is installed. Without it
    // the system's error texts would stay in English, and the language checks below would fail for
    // a misleading reason.
    for (const char* locale : {"pt_BR.UTF-8", "es_ES.UTF-8", "en_US.UTF-8"})
        ASSERT_TRUE(std::setlocale(LC_MESSAGES, locale)) << locale << " is not installed: run scripts/setup.sh";
    // Puts this process back to "C" messages; the programs take their locale from the environment
    // given to run().
    std::setlocale(LC_MESSAGES, "C");
    plantdb::test::TestPlantDatabase plant(3, QDate::currentDate(), plantdb::test::Backend::Sqlite);
    const QString today = QDate::currentDate().toString("dd/MM/yyyy");
    // Exit statuses are not checked here, as the rows mix successes and failures on purpose.
    // toFullDevice sends standard output to /dev/full, so that only the error message is left to
    // judge.
    const struct {
        const char* program;
        QStringList arguments;
        bool toFullDevice;
    } runs[] = {
        {"plant-host", {"--help"}, false},
        {"plant-host", {"--cycles", "x"}, false},
        {"plant-host", {"--frobnicate"}, false},
        {"plant-host", {"report", "--db", plant.location(), "--date", today}, true},
        {"plant-host", {"report", "--db", plant.location(), "--date", today, "--out", "/proc/no/such"}, false},
        {"plant-host", {"report", "--progress", "--db", plant.location(), "--date", today}, false},
        {"plant-host", {"report", "--db", temp_.filePath("none.db"), "--date", today}, false},
        {"plantdb", {"--help"}, false},
        {"plantdb", {"frobnicate", "x"}, false},
        {"plantdb", {"days", "--seed", "x", plant.location()}, false},
        {"plantdb", {"days", plant.location()}, true},
        {"plantdb", {"create", plant.location()}, false},
        {"plantdb", {"days", "postgresql://postgres@127.0.0.1:9/"}, false},
        {"soap-contracts", {"--help"}, false},
        {"soap-contracts", {"call", "--help"}, false},
        {"soap-contracts", {"frobnicate"}, false},
        {"soap-contracts", {"interfaces"}, true},
    };
    // The last two rows put --language against a different locale. With 17 runs, 7 of them
    // plant-host's, the four rows without the option give 68 runs and these two give 14, so 82 in
    // all.
    const struct {
        const char* locale;
        QStringList language;
        const Language& speaks;
        // Pointers because a QList cannot hold references; they point at the constants above,
        // which outlive the table.
        QList<const Language*> never;
    } settings[] = {
        {"C", {}, kEnglish, {&kPortuguese, &kSpanish}},
        {"en_US.UTF-8", {}, kEnglish, {&kPortuguese, &kSpanish}},
        {"pt_BR.UTF-8", {}, kPortuguese, {&kEnglish, &kSpanish}},
        {"es_ES.UTF-8", {}, kSpanish, {&kEnglish, &kPortuguese}},
        {"es_ES.UTF-8", {"--language", "1"}, kPortuguese, {&kEnglish, &kSpanish}},
        {"pt_BR.UTF-8", {"--language", "3"}, kEnglish, {&kPortuguese, &kSpanish}},
    };
    for (const auto& setting : settings) {
        for (const auto& c : runs) {
            // Wrapped so that the text is compared; program is a plain char pointer.
            const bool plantHost = QLatin1String(c.program) == u"plant-host";
            if (!setting.language.isEmpty() && !plantHost) continue;
            const QStringList arguments = c.arguments + (plantHost ? setting.language : QStringList());
            // LC_ALL alone decides: the emptied LANG and LC_MESSAGES count as unset, so the
            // caller's own values cannot leak in.
            const ProgramRun r = run(c.program, arguments, {QStringLiteral("LC_ALL=") + setting.locale, "LANG=", "LC_MESSAGES="},
                                     c.toFullDevice ? "/dev/full" : QString());
            const std::string what = std::string(setting.locale) + " " + c.program + " " +
                                     arguments.join(u' ').toStdString() + (c.toFullDevice ? " > /dev/full" : "");
            // Both streams are judged together, since help goes to one and errors to the other,
            // and a run must not mix languages between them.
            const QString text = r.output + r.errors;
            // Empty text would pass the check for foreign words without proving anything.
            EXPECT_FALSE(text.isEmpty()) << what;
            bool own = false;
            for (const QString& word : setting.speaks.words) own = own || text.contains(word);
            EXPECT_TRUE(own) << what << ": nothing in " << setting.speaks.name << ":\n" << text.toStdString();
            for (const Language* other : setting.never)
                for (const QString& word : other->words)
                    EXPECT_FALSE(text.contains(word)) << what << ": \"" << word.toStdString() << "\" (" << other->name
                                                      << ") in:\n" << text.toStdString();
        }
    }
}

}  // namespace
