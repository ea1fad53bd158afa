#pragma once
// The module's application object: it owns the module's windows (through a hidden main
// window), runs their modal loops and dispatches the exceptions that escape their handlers.
#include "platform/app/Exceptions.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <utility>

namespace platform {

class Application {
public:
    using ExceptionHandler = std::function<void(QObject* sender, const Exception& e)>;

    static Application& instance();

    // Makes a QApplication when the host has none (a library loaded by a program without
    // widgets). Returns false when widgets cannot be had (the host has a QCoreApplication).
    static bool ensureGuiApplication();

    // The hidden main window that owns the module's forms; made on first use.
    QWidget* owner();
    void ensureMainWindow() { owner(); }
    bool hasMainWindow() const { return !mainWindow_.isNull(); }

    // Creates a form owned by the application object into its module-wide reference.
    template <class T, class... Args>
    T* createForm(T*& reference, Args&&... args) {
        reference = new T(owner(), std::forward<Args>(args)...);
        return reference;
    }

    // The handler of unhandled exceptions; without one a plain error box shows the message.
    void setOnException(ExceptionHandler handler) { onException_ = std::move(handler); }
    bool hasExceptionHandler() const { return bool(onException_); }
    // Call inside a catch block: reports the current exception; a silent abort is dropped.
    void handleException(QObject* sender);

    void processMessages();
    bool terminated() const;

    // Destroys the hidden main window and every form and helper it owns, and drops the exception
    // handler: nothing whose code is the module's stays with the host (LibExit).
    void releaseWindows();
    // releaseWindows(), then destroys the application object that ensureGuiApplication() made,
    // if any (module unload).
    void shutdown();

private:
    Application() = default;
    void handleExceptionText(QObject* sender, const QString& text);
    QPointer<QWidget> mainWindow_;
    ExceptionHandler onException_;
};

// Wraps an event handler so that an exception leaving it reaches the application object's
// handler instead of crossing Qt's event loop.
template <class F>
auto guarded(QObject* sender, F handler) {
    return [sender, handler = std::move(handler)](auto&&... args) {
        try {
            handler(std::forward<decltype(args)>(args)...);
        } catch (...) {
            Application::instance().handleException(sender);
        }
    };
}

}  // namespace platform
