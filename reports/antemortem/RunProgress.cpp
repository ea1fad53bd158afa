#include "reports/antemortem/RunProgress.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Units of the whole bar: a page of a day of a few thousand still moves it.
constexpr int kUnits = 10000;

bool isUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        default:
            return false;
    }
}

}  // namespace

RunProgress::RunProgress(QWidget* window, int delayMs)
    : window_(window), dialog_(window), delayMs_(delayMs) {
    dialog_.setObjectName(QStringLiteral("progresso"));
    dialog_.setWindowTitle(window->windowTitle());
    // No cancel button and no close box: the run cannot be broken off half-way.
    dialog_.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog_.setCancelButton(nullptr);
    dialog_.setRange(0, kUnits);
    // Shown by showWhenDue, never by the dialog's own timer, which knows nothing of the window.
    dialog_.setMinimumDuration(std::numeric_limits<int>::max());
    dialog_.setWindowModality(Qt::WindowModal);
    dialog_.setAutoReset(false);
    dialog_.setAutoClose(false);
    dialog_.setMinimumWidth(320);
    dialog_.reset();
}

RunProgress::~RunProgress() { dropInput(false); }

void RunProgress::step(const QString& text) {
    if (!running_) {
        running_ = true;
        elapsed_.start();
        dropInput(true);
        dialog_.setValue(0);
    }
    step_ = text;
    dialog_.setLabelText(text);
    showWhenDue();
    keepPainted();
}

void RunProgress::pagesDone(int pages) {
    dialog_.setLabelText(step_ + u'\n' + QCoreApplication::translate("TF_RAnteMortemV3", "Página %1").arg(pages));
    showWhenDue();
    keepPainted();
}

void RunProgress::workDone(double share) {
    dialog_.setValue(int(std::lround(std::clamp(share, 0.0, 1.0) * kUnits)));
    showWhenDue();
    keepPainted();
}

void RunProgress::close() {
    dialog_.reset();
    dialog_.hide();
    running_ = false;
    keepPainted();  // the input of the run so far arrives now, and is dropped
    dropInput(false);
}

void RunProgress::showWhenDue() {
    if (dialog_.isVisible() || !window_ || elapsed_.elapsed() < delayMs_) return;
    // A window not yet on screen has no place to centre on: the progress waits for it.
    const QWindow* shown = window_->windowHandle();
    if (!shown || !shown->isExposed()) return;
    dialog_.adjustSize();
    QRect place(QPoint(), dialog_.size());
    place.moveCenter(window_->frameGeometry().center());
    dialog_.move(place.topLeft());
    dialog_.show();
}

// Paints the windows; the clerk's keys and clicks of the meantime reach the filter and go no further.
void RunProgress::keepPainted() { QCoreApplication::processEvents(); }

void RunProgress::dropInput(bool on) {
    if (on == droppingInput_ || !QCoreApplication::instance()) return;
    droppingInput_ = on;
    if (on) QCoreApplication::instance()->installEventFilter(this);
    else QCoreApplication::instance()->removeEventFilter(this);
}

bool RunProgress::eventFilter(QObject* watched, QEvent* event) {
    if (isUserInput(event->type())) return true;
    return QObject::eventFilter(watched, event);
}
