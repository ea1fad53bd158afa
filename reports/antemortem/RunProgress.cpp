#include "reports/antemortem/RunProgress.h"

#include <QCoreApplication>

RunProgress::RunProgress(QWidget* window, int steps, int delayMs) : dialog_(window) {
    dialog_.setObjectName(QStringLiteral("progresso"));
    dialog_.setWindowTitle(window->windowTitle());
    // No cancel button and no close box: the run cannot be broken off half-way.
    dialog_.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog_.setCancelButton(nullptr);
    dialog_.setRange(0, steps);
    dialog_.setMinimumDuration(delayMs);
    dialog_.setWindowModality(Qt::WindowModal);
    dialog_.setAutoReset(false);
    dialog_.setAutoClose(false);
    dialog_.setMinimumWidth(320);
    dialog_.reset();
}

void RunProgress::step(const QString& text) {
    step_ = text;
    dialog_.setLabelText(text);
    // The first step starts the timer that shows the dialog; each later one moves the bar.
    dialog_.setValue(stepsBegun_++);
    keepPainted();
}

void RunProgress::pagesDone(int pages) {
    dialog_.setLabelText(step_ + u'\n' + QCoreApplication::translate("TF_RAnteMortemV3", "Página %1").arg(pages));
    keepPainted();
}

void RunProgress::close() {
    dialog_.reset();
    dialog_.hide();
    stepsBegun_ = 0;
}

// Paints the windows and lets the progress's timer fire; the user's keys and clicks wait for the
// end of the run, where the click guard and the window take them as usual.
void RunProgress::keepPainted() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
