#include "reports/antemortem/RunProgress.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>
#include <limits>

namespace {

// Units of the bar per step: the pages of a step move it within the step's share.
constexpr int kUnitsPerStep = 100;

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

RunProgress::RunProgress(QWidget* window, int steps, int delayMs)
    : window_(window), dialog_(window), delayMs_(delayMs) {
    dialog_.setObjectName(QStringLiteral("progresso"));
    dialog_.setWindowTitle(window->windowTitle());
    // No cancel button and no close box: the run cannot be broken off half-way.
    dialog_.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog_.setCancelButton(nullptr);
    dialog_.setRange(0, steps * kUnitsPerStep);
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
    if (stepsBegun_ == 0) {
        running_.start();
        dropInput(true);
    }
    step_ = text;
    dialog_.setLabelText(text);
    dialog_.setValue(stepsBegun_++ * kUnitsPerStep);
    showWhenDue();
    keepPainted();
}

void RunProgress::pagesDone(int pages) {
    dialog_.setLabelText(step_ + u'\n' + QCoreApplication::translate("TF_RAnteMortemV3", "Página %1").arg(pages));
    // The number of pages is known only at the end: each page takes a part of what is left of the step.
    const int stepStart = (stepsBegun_ - 1) * kUnitsPerStep;
    dialog_.setValue(stepStart + kUnitsPerStep * pages / (pages + 1));
    showWhenDue();
    keepPainted();
}

void RunProgress::close() {
    dialog_.reset();
    dialog_.hide();
    stepsBegun_ = 0;
    keepPainted();  // the input of the run so far arrives now, and is dropped
    dropInput(false);
}

void RunProgress::showWhenDue() {
    if (dialog_.isVisible() || !window_ || running_.elapsed() < delayMs_) return;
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
