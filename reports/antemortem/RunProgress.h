#pragma once
// The progress of a report run in its window: a window-modal dialog that shows itself once the
// run has lasted a moment, with the current step in the user's language, the pages written so
// far and a bar over the steps. While it runs the window keeps being painted. It is closed
// before any message of the run, so it never sits above a message the user has to answer.
#include <QProgressDialog>
#include <QString>

class RunProgress {
public:
    RunProgress(QWidget* window, int steps, int delayMs);

    void step(const QString& text);
    void pagesDone(int pages);
    // Hides the progress and stops its timer; the next step starts it again.
    void close();

    QProgressDialog& dialog() { return dialog_; }

private:
    void keepPainted();

    QProgressDialog dialog_;
    QString step_;
    int stepsBegun_ = 0;
};
