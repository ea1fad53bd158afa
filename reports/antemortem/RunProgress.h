#pragma once
// The progress of a report run in its window: a window-modal dialog that shows itself, centred
// over the window, once the run has lasted a moment and the window is on screen; it tells the
// current step in the user's language and the pages written so far, and its bar shows the share of
// the run's work done. While it runs the window keeps being painted, and what the clerk types or
// clicks meanwhile is dropped (it would otherwise reach whatever window is on top afterwards). It
// is closed before any message of the run, so it never sits above a message the user has to answer.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>

class RunProgress : public QObject {
public:
    RunProgress(QWidget* window, int delayMs);
    ~RunProgress() override;

    void step(const QString& text);
    void pagesDone(int pages);
    // The share of the run's work done, from 0 to 1.
    void workDone(double share);
    // Hides the progress, drops the input of the run so far and lets input through again; the
    // next step starts over.
    void close();

    QProgressDialog& dialog() { return dialog_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showWhenDue();
    void keepPainted();
    void dropInput(bool on);

    QPointer<QWidget> window_;
    QProgressDialog dialog_;
    int delayMs_;
    QElapsedTimer elapsed_;
    QString step_;
    bool running_ = false;
    bool droppingInput_ = false;
};
