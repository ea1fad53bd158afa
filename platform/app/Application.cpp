#include "platform/app/Application.h"

#include <QApplication>
#include <QFont>
#include <QMessageBox>

namespace platform {
namespace {

// The application object this library made for a host without one; it goes with the library.
QApplication* ownApplication = nullptr;

}  // namespace

Application& Application::instance() {
    static Application app;
    return app;
}

bool Application::ensureGuiApplication() {
    if (!QCoreApplication::instance()) {
        // Qt keeps references to argc and argv for the application's whole life.
        static int argc = 1;
        static char name[] = "D83171_EV2103";
        static char* argv[] = {name, nullptr};
        ownApplication = new QApplication(argc, argv);
    }
    // The windows are laid out for the desktop's "MS Sans Serif"; its metric stand-in keeps
    // captions inside the spaces laid out for them.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

QWidget* Application::owner() {
    if (mainWindow_.isNull()) {
        mainWindow_ = new QWidget(nullptr, Qt::Window);
        mainWindow_->setObjectName(QStringLiteral("Application_MainWindow"));
        mainWindow_->setAttribute(Qt::WA_DontShowOnScreen);
    }
    return mainWindow_;
}

void Application::handleException(QObject* sender) {
    try {
        throw;
    } catch (const EAbort&) {
        // The user was already told; nothing to report.
    } catch (const Exception& e) {
        if (onException_)
            onException_(sender, e);
        else
            QMessageBox::critical(nullptr, QCoreApplication::applicationName(), e.message());
    } catch (const std::exception& e) {
        handleExceptionText(sender, QString::fromUtf8(e.what()));
    } catch (...) {
        handleExceptionText(sender, QStringLiteral("Unknown error"));
    }
}

void Application::handleExceptionText(QObject* sender, const QString& text) {
    try {
        throw Exception(text);
    } catch (...) {
        handleException(sender);
    }
}

void Application::processMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

bool Application::terminated() const {
    return !QCoreApplication::instance() || QCoreApplication::closingDown();
}

void Application::releaseWindows() {
    onException_ = nullptr;
    delete mainWindow_.data();
}

void Application::shutdown() {
    releaseWindows();
    // Qt keeps references to the arguments, which are this library's: they must not outlive it.
    delete ownApplication;
    ownApplication = nullptr;
}

}  // namespace platform
