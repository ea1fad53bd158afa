#pragma once
// The report window used once by the program itself, as the management system's own checks use
// it: once the window shows, the slaughter date (if given) goes into its date field, "Visualiza"
// makes the document, and the window is closed as its close button closes it.
#include <QString>
#include <functional>

// `showWindow` opens the window (modal: it returns when the window is closed; non-modal: at
// once). Raises std::runtime_error when the window never shows, or when the run answered with a
// message instead of a document (the message's text is in the error).
void runReportWindowOnce(const std::function<void()>& showWindow, const QString& date);
