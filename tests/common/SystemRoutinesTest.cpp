// The common routines that reach the operating system: special folders, library loading and
// installation, registration, elevation and the desktop.
#include "module/CommonRoutines.h"
#include "platform/app/Exceptions.h"
#include "platform/system/Library.h"
#include "tests/common/TempFolderFixture.h"
#include "tests/support/FakeDesktop.h"
#include "tests/support/ModalDialogs.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest/QTest>

using platform::system::SpecialFolder;

namespace {

// --- Special folders -------------------------------------------------------------------------

class Folders : public testsupport::TempFolderFixture {};

TEST_F(Folders, CommonDataFollowsTheOverrideThenXdgDataDirsThenUsrLocalShare) {
    // The final '/' is given on purpose: the expected result comes without it.
    setEnv("PLANT_COMMON_DATA", QStringLiteral("/srv/dados comuns/"));
    EXPECT_EQ(PastaDadosComuns().toStdString(), "/srv/dados comuns");
    // A null string sets the variable to an empty value rather than removing it, so this also
    // checks that an empty override counts as none.
    setEnv("PLANT_COMMON_DATA", QString());
    // The relative entry must be passed over: the first absolute one, /opt/share, is the answer.
    setEnv("XDG_DATA_DIRS", QStringLiteral("relative:/opt/share:/usr/share"));
    EXPECT_EQ(PastaDadosComuns().toStdString(), "/opt/share");
    setEnv("XDG_DATA_DIRS", QString());
    EXPECT_EQ(PastaDadosComuns().toStdString(), "/usr/local/share");
    EXPECT_EQ(PastaEspecial(SpecialFolder::CommonAppData).toStdString(), "/usr/local/share");
}

TEST_F(Folders, UserFoldersAreTheDesktopsOwnAndAreNotCreated) {
    // location() makes nothing on disk, so the check below can tell whether asking for the folder
    // created it.
    setEnv("XDG_DATA_HOME", location(QStringLiteral("casa/dados")));
    EXPECT_EQ(PastaEspecial(SpecialFolder::UserAppData).toStdString(),
              location(QStringLiteral("casa/dados")).toStdString());
    EXPECT_FALSE(QFileInfo::exists(PastaEspecial(SpecialFolder::UserAppData)));
    EXPECT_EQ(PastaEspecial(SpecialFolder::Documents).toStdString(),
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString());
}

// --- Libraries ---------------------------------------------------------------------------------

struct LibraryCase {
    const char* name;
    bool available;
};

class Libraries : public ::testing::TestWithParam<LibraryCase> {};

TEST_P(Libraries, DllDisponivelReallyLoadsByName) {
    EXPECT_EQ(DLLDisponivel(QString::fromUtf8(GetParam().name)), GetParam().available);
}

// No name generator here: these names hold dots, and one is empty, which GoogleTest does not
// accept in test names. The cases are numbered instead.
INSTANTIATE_TEST_SUITE_P(Names, Libraries,
                         ::testing::Values(LibraryCase{"PDFSplitMerge.DLL", true}, LibraryCase{"pdfkit.dll", true},
                                           LibraryCase{"libPDFSplitMerge.so", true},
                                           LibraryCase{"NaoExiste.dll", false}, LibraryCase{"", false}));

struct NameCase {
    const char* windows;
    const char* native;
};

class LibraryNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(LibraryNames, MapToTheLinuxFile) {
    EXPECT_EQ(platform::system::nativeLibraryName(QString::fromUtf8(GetParam().windows)).toStdString(),
              GetParam().native);
}

// Covers a name that gains "lib" and ".so", one mapped to a differently named library whatever its
// case, a path whose folder is kept, and a Linux name that passes unchanged.
INSTANTIATE_TEST_SUITE_P(
    Names, LibraryNames,
    ::testing::Values(NameCase{"PDFSplitMerge.DLL", "libPDFSplitMerge.so"}, NameCase{"pdfkit.dll", "libqpdf.so.29"},
                      NameCase{"PDFKIT.DLL", "libqpdf.so.29"},
                      NameCase{"/opt/Tarnvale/PDFSplitMerge.DLL", "/opt/Tarnvale/libPDFSplitMerge.so"},
                      NameCase{"libz.so.1", "libz.so.1"}));

// --- Installation and registration ----------------------------------------------------------

class Installation : public testsupport::TempFolderFixture {
protected:
    void SetUp() override {
        TempFolderFixture::SetUp();
        // The folder shared by all users is writable here, as /usr/local/share is for root: the
        // copy must still go to the user's own data folder.
        setEnv("PLANT_COMMON_DATA", location(QStringLiteral("comum/dados")));
        setEnv("XDG_DATA_HOME", location(QStringLiteral("casa/dados")));
        target_ = location(QStringLiteral("casa/dados/Tarnvale/libPDFSplitMerge.so"));
    }
    // Runs the action and answers message boxes with OK; returns their texts.
    static QStringList messagesOf(const std::function<void()>& action) {
        QStringList texts;
        for (const auto& seen : testsupport::answerModals(
                 action, [](QWidget* box) { testsupport::clickButton(box, QStringLiteral("OK")); }))
            texts << seen.text;
        return texts;
    }
    static QByteArray contents(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString target_;
};

TEST_F(Installation, CopiesTheComponentFromTheProgramFolderToTheUsersDataFolder) {
    const QString source = QCoreApplication::applicationDirPath() + QStringLiteral("/libPDFSplitMerge.so");
    EXPECT_TRUE(messagesOf(InstalarDLLsPDF).isEmpty());
    ASSERT_TRUE(QFileInfo::exists(target_));
    EXPECT_FALSE(QFileInfo::exists(location(QStringLiteral("comum"))));
    EXPECT_EQ(contents(target_), contents(source));
    // The engine is not in the program's folder of the build: its copy is skipped silently.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(target_).path() + QStringLiteral("/libqpdf.so.29")));
}

// The existing copy here would ask for registration on a system that has it: here it stays as
// it is and nothing is said.
TEST_F(Installation, KeepsAnExistingCopy) {
    // QFile::copy makes no folders and refuses an existing target, so the folder comes first.
    QDir().mkpath(QFileInfo(target_).path());
    ASSERT_TRUE(QFile::copy(QStringLiteral(PLANT_REGISTERING_COMPONENT), target_));
    EXPECT_TRUE(messagesOf(InstalarDLLsPDF).isEmpty());
    EXPECT_EQ(contents(target_), contents(QStringLiteral(PLANT_REGISTERING_COMPONENT)));
}

// Linux has no registration of component libraries: whatever the file, there is nothing to do.
TEST_F(Installation, RegistrationHasNothingToDo) {
    const QString junk = path(QStringLiteral("lixo.so"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a library");
    f.close();
    // Nothing was installed in this test, so target_ stands for a file that does not exist, beside
    // a real library, a junk file and the registering component.
    for (const QString& dll : {QCoreApplication::applicationDirPath() + "/libPDFSplitMerge.so", target_, junk,
                               QStringLiteral(PLANT_REGISTERING_COMPONENT)})
        EXPECT_TRUE(messagesOf([&] { RegistrarDLL(dll); }).isEmpty()) << dll.toStdString();
}

// A user's data folder where no folder can be made (a file stands in its way).
TEST_F(Installation, AFolderThatCannotBeMadeIsAnErrorAndNothingIsCopied) {
    const QString blocking = path(QStringLiteral("bloqueio"));
    QFile f(blocking);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    setEnv("XDG_DATA_HOME", blocking + QStringLiteral("/dados"));
    try {
        InstalarDLLsPDF();
        ADD_FAILURE() << "no error";
    } catch (const platform::Exception& e) {
        EXPECT_EQ(e.message().toStdString(),
                  ("Não foi possível criar a pasta " + blocking + "/dados/Tarnvale/").toStdString());
    }
    EXPECT_TRUE(QFileInfo(blocking).isFile());
}

// --- Elevation ---------------------------------------------------------------------------------

struct ElevationCase {
    const char* name;
    const char* pkexec;  // the stand-in's script body; null: no pkexec at all
    // The expected return value, and also whether the program must have run to its end.
    bool started;
};

class Elevation : public testsupport::TempFolderFixture, public ::testing::WithParamInterface<ElevationCase> {};

TEST_P(Elevation, StartsThroughPkexecAndWaitsWhileEventsRun) {
    const QString bin = path(QStringLiteral("bin/"));
    // PATH holds only this folder, so a pkexec installed on the machine is not found. That is why
    // the commands below use absolute paths.
    setEnv("PATH", bin);
    // With null the folder stays empty, which is the case without pkexec.
    if (GetParam().pkexec) {
        QFile script(bin + QStringLiteral("pkexec"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QByteArray("#!/bin/sh\n") + GetParam().pkexec + "\n");
        script.close();
        // Without the execute permission the script could not be started.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QString done = path(QStringLiteral("feito"));
    bool eventRan = false;
    // Fires only when an event loop runs. The test runs none itself before the check, so a true
    // flag means that ExecutarElevado handled events while waiting.
    QTimer::singleShot(0, [&] { eventRan = true; });

    // The program writes its file only after 0.2 seconds, so a call that returned at once would
    // find it missing. The outer quotes keep the whole command as one argument after -c.
    const bool started = ExecutarElevado(QStringLiteral("/bin/sh"),
                                         QStringLiteral("-c \"/bin/sleep 0.2; echo > '%1'\"").arg(done));

    EXPECT_EQ(started, GetParam().started);
    EXPECT_EQ(QFileInfo::exists(done), GetParam().started);  // it waited for the program to end
    // Checked only for a started program: without one the call may return before any event is
    // handled.
    if (GetParam().started) {
        EXPECT_TRUE(eventRan);
    }
}

// "ProgramFails" runs the program and then exits with 1, which still counts as started. Only 126
// and 127 mean refusal, the codes pkexec itself returns when the user dismisses the dialog or is
// not authorised.
INSTANTIATE_TEST_SUITE_P(
    Pkexec, Elevation,
    ::testing::Values(ElevationCase{"Runs", "exec \"$@\"", true},
                      ElevationCase{"ProgramFails", "\"$@\"; exit 1", true},
                      ElevationCase{"UserDeclines", "exit 126", false},
                      ElevationCase{"NotAuthorised", "exit 127", false},
                      ElevationCase{"NoPkexec", nullptr, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Desktop -----------------------------------------------------------------------------------

class Desktop : public testsupport::TempFolderFixture {
protected:
    testsupport::FakeDesktop desktop_;
};

TEST_F(Desktop, AbrirArquivoHandsAnExistingFileToTheDesktop) {
    const QString file = path(QStringLiteral("relatório ção/AnteMortem.pdf"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    bool failed = false;
    EXPECT_TRUE(AbrirArquivo(file, [&] { failed = true; }));
    // The file may reach the desktop after the call has returned, so the test waits for it while
    // events run.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !desktop_.opened().isEmpty(); }));
    EXPECT_EQ(desktop_.opened(), QStringList{file});
    // Gives a late failure report time to arrive before the flag is checked.
    QTest::qWait(50);
    EXPECT_FALSE(failed);
}

// An opener that fails and no opener at all are told alike, after the call has returned.
TEST_F(Desktop, AbrirArquivoSaysSoWhenTheDesktopHasNoProgramForTheFile) {
    const QString file = path(QStringLiteral("AnteMortem.pdf"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const struct {
        const char* desktop;
        bool missing;
        // The expected return value. A failing opener was still started, so the call returns true
        // and the failure comes only through the callback; without an opener it returns false.
        bool started;
    } cases[] = {{"failing opener", false, true}, {"no xdg-open on PATH", true, false}};
    for (const auto& c : cases) {
        // Both switches are set in each round, so nothing carries over from the round before.
        desktop_.setFailing(!c.missing);
        desktop_.setMissing(c.missing);
        bool failed = false;
        EXPECT_EQ(AbrirArquivo(file, [&] { failed = true; }), c.started) << c.desktop;
        // Checked before any event runs: the callback must not be called from inside AbrirArquivo.
        // The wait below then lets it arrive while the flag it refers to still exists.
        EXPECT_FALSE(failed) << c.desktop;
        EXPECT_TRUE(QTest::qWaitFor([&] { return failed; })) << c.desktop;
    }
}

TEST_F(Desktop, AbrirArquivoDoesNothingWithoutAFile) {
    EXPECT_FALSE(AbrirArquivo(path(QStringLiteral("nao existe.pdf"))));
    // path() creates this folder, so the case is an existing folder rather than a missing file.
    EXPECT_FALSE(AbrirArquivo(path(QStringLiteral("pasta/"))));
    EXPECT_FALSE(AbrirArquivo(QString()));
    EXPECT_TRUE(desktop_.opened().isEmpty());
}

}  // namespace

