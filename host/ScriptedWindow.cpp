#include "host/ScriptedWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <stdexcept>

namespace {

// Long enough for a loaded machine and a sanitizer build, short enough to end a stuck check.
constexpr qint64 kWindowShowsWithinMs = 60000;

QWidget* reportWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"F_RAnteMortemV3" && w->isVisible()) return w;
    return nullptr;
}

// What a message window says: a message box's text, or the texts of the error dialog's fields.
QString shownText(QWidget* window) {
    if (auto* box = qobject_cast<QMessageBox*>(window)) return box->text();
    QStringList texts;
    for (auto* memo : window->findChildren<QPlainTextEdit*>()) texts << memo->toPlainText();
    for (auto* label : window->findChildren<QLabel*>())
        if (!label->text().isEmpty()) texts << label->text();
    return texts.join(u' ');
}

}  // namespace

void runReportWindowOnce(const std::function<void()>& showWindow, const QString& date) {
    QString failure;
    bool started = false;
    bool running = false;
    bool finished = false;
    QElapsedTimer waited;
    waited.start();
    QTimer poll;
    poll.setInterval(10);
    const auto finish = [&] {
        finished = true;
        poll.stop();
    };
    // Uses the window from a timer of its own: a timer's handler is not called again while it
    // runs, and the poll must go on to see the messages of the run.
    const auto use = [&](QPointer<QWidget> window) {
        if (!date.isEmpty()) {
            if (auto* field = window->findChild<QLineEdit*>(QStringLiteral("cxDataAbate"))) field->setText(date);
        }
        if (auto* visualiza = window->findChild<QAbstractButton*>(QStringLiteral("B_Visualiza"))) {
            running = true;
            visualiza->click();  // returns once the document is made and handed to the desktop
            running = false;
        } else {
            failure = QStringLiteral("the report window has no button B_Visualiza");
        }
        if (window) window->close();
        finish();
    };
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // A message instead of the window or of its document (the clock check, a warning, the
        // error dialog): it is kept for the report and closed, as the clerk would read and close it.
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != reportWindow()) {
            if (failure.isEmpty()) failure = shownText(modal);
            modal->close();
            if (!started && !reportWindow()) finish();
            return;
        }
        if (started) return;
        if (QWidget* window = reportWindow()) {
            started = true;
            QTimer::singleShot(0, window, [&use, window] { use(window); });
        } else if (waited.elapsed() >= kWindowShowsWithinMs) {
            failure = QStringLiteral("the report window did not show within %1 s").arg(kWindowShowsWithinMs / 1000);
            finish();
        }
    });
    poll.start();
    showWindow();
    // A non-modal window is still to be used and closed: the events go on until it is.
    while (!finished) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!failure.isEmpty()) throw std::runtime_error(("the report window: " + failure).toStdString());
}
