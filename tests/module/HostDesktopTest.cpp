// plant-host's report window on a real X display with a window manager, closed as a clerk closes
// it: Alt+F4 (the window manager's key), "Sair" by its key and the title bar's close button, with
// and without a document made. The program must end normally each time: an object of the
// module left to the host's application object after the unload ends it in a crash instead.
// Needs Xvfb, openbox, xdotool and xwininfo (skipped without them).
#include "tests/plantdb/TestPlantDatabase.h"
#include "tests/support/FakeDesktop.h"

#include <QDate>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <ostream>

namespace {

// A private X display (Xvfb) with openbox managing its windows, for the whole suite.
class Desktop {
public:
    bool start() {
        for (const char* program : {"Xvfb", "openbox", "xdotool", "xwininfo", "xprop"})
            if (QStandardPaths::findExecutable(program).isEmpty()) return false;
        // The server takes the first free display and writes its number on standard output.
        server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        if (!server_.waitForStarted() ||
            !QTest::qWaitFor([&] { return server_.canReadLine() || server_.state() != QProcess::Running; }, 30000) ||
            server_.state() != QProcess::Running)
            return false;
        display_ = u':' + QString::fromLatin1(server_.readLine()).trimmed();
        environment_ = QProcessEnvironment::systemEnvironment();
        environment_.remove("QT_QPA_PLATFORM");
        environment_.remove("WAYLAND_DISPLAY");
        environment_.insert("DISPLAY", display_);
        manager_.setProcessEnvironment(environment_);
        manager_.start("openbox", {});
        // The window manager runs once it names itself on the root window.
        return manager_.waitForStarted() &&
               QTest::qWaitFor([&] { return run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id"); }, 20000);
    }
    ~Desktop() {
        for (QProcess* p : {&manager_, &server_}) {
            p->terminate();
            if (!p->waitForFinished(10000)) p->kill();
        }
    }
    // A program on the display; its standard output.
    QString run(const QString& program, const QStringList& arguments) const {
        QProcess p;
        p.setProcessEnvironment(environment_);
        p.start(program, arguments);
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    const QProcessEnvironment& environment() const { return environment_; }

private:
    QString display_;
    QProcessEnvironment environment_;
    QProcess server_;
    QProcess manager_;
};

enum class Close { AltF4, Sair, CloseButton };

struct Case {
    const char* name;
    bool nonModal;
    bool makeDocument;
    Close close;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class HostOnADesktop : public ::testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite() {
        desktop_ = new Desktop;
        if (!desktop_->start()) {
            delete desktop_;
            desktop_ = nullptr;
        }
        demo_ = new plantdb::test::TestPlantDatabase(7, QDate::currentDate(), plantdb::test::Backend::Sqlite);
    }
    static void TearDownTestSuite() {
        delete desktop_;
        delete demo_;
    }
    // The X window of the program's report window, once it shows and is active.
    QString activeReportWindow(qint64 pid) {
        const QString window = desktop_->run("xdotool", {"search", "--sync", "--onlyvisible", "--pid", QString::number(pid),
                                                         "--name", "Ante Mortem"}).section('\n', 0, 0).trimmed();
        if (!window.isEmpty()) desktop_->run("xdotool", {"windowactivate", "--sync", window});
        return window;
    }
    // The centre of the close button at the right end of the window's title bar.
    QStringList closeButton(const QString& window) {
        const QString info = desktop_->run("xwininfo", {"-id", window});
        const auto number = [&](const char* label) {
            return QRegularExpression(QString(label) + R"(:\s+(-?\d+))").match(info).captured(1).toInt();
        };
        const int titleHeight = number("Relative upper-left Y");
        return {QString::number(number("Absolute upper-left X") + number("Width") - 9),
                QString::number(number("Absolute upper-left Y") - titleHeight / 2)};
    }

    static Desktop* desktop_;
    static plantdb::test::TestPlantDatabase* demo_;
};

Desktop* HostOnADesktop::desktop_ = nullptr;
plantdb::test::TestPlantDatabase* HostOnADesktop::demo_ = nullptr;

TEST_P(HostOnADesktop, TheProgramEndsNormallyWhenTheClerkClosesTheWindow) {
    if (!desktop_) GTEST_SKIP() << "no Xvfb, openbox, xdotool, xwininfo or xprop";
    const Case& c = GetParam();
    testsupport::FakeDesktop pdfProgram;
    QProcess host;
    QProcessEnvironment environment = desktop_->environment();
    environment.insert("PATH", qEnvironmentVariable("PATH"));  // the stand-in PDF program first
    host.setProcessEnvironment(environment);
    QStringList arguments{"--db", demo_->location(), "--language", "1"};
    if (c.nonModal) arguments << "--non-modal";
    host.start(HOST_PATH, arguments);
    ASSERT_TRUE(host.waitForStarted());
    const QString window = activeReportWindow(host.processId());
    ASSERT_FALSE(window.isEmpty()) << QString::fromUtf8(host.readAllStandardError()).toStdString();

    if (c.makeDocument) {
        // Visualiza by its key on the day the window proposes (the demo has lots on every day
        // around today); repeated, as the close below, while the key is lost.
        for (int attempt = 0; attempt < 20 && pdfProgram.opened().isEmpty(); ++attempt) {
            desktop_->run("xdotool", {"key", "alt+v"});
            QTest::qWaitFor([&] { return !pdfProgram.opened().isEmpty(); }, 3000);
        }
        ASSERT_FALSE(pdfProgram.opened().isEmpty()) << QString::fromUtf8(host.readAllStandardError()).toStdString();
        activeReportWindow(host.processId());
    }
    // Repeated until the program ends: a key that comes while the window manager is still giving
    // the window its focus is lost, as a clerk's would be.
    for (int attempt = 0; attempt < 20 && host.state() == QProcess::Running; ++attempt) {
        switch (c.close) {
        case Close::AltF4: desktop_->run("xdotool", {"key", "alt+F4"}); break;
        case Close::Sair: desktop_->run("xdotool", {"key", "alt+s"}); break;
        case Close::CloseButton: desktop_->run("xdotool", QStringList{"mousemove", "--sync"} + closeButton(window) + QStringList{"click", "1"}); break;
        }
        host.waitForFinished(3000);
    }
    ASSERT_EQ(host.state(), QProcess::NotRunning);
    const QString errors = QString::fromUtf8(host.readAllStandardError());
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit) << errors.toStdString();
    EXPECT_EQ(host.exitCode(), 0) << errors.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ways, HostOnADesktop,
                         ::testing::Values(Case{"AltF4", false, false, Close::AltF4},
                                           Case{"Sair", false, false, Close::Sair},
                                           Case{"CloseButton", false, false, Close::CloseButton},
                                           Case{"AltF4AfterADocument", false, true, Close::AltF4},
                                           Case{"SairAfterADocument", false, true, Close::Sair},
                                           Case{"NonModalAltF4", true, false, Close::AltF4},
                                           Case{"NonModalCloseButtonAfterADocument", true, true, Close::CloseButton}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
