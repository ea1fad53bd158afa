#pragma once
// A window that sees every typed key before the focused control ("key preview"), and the
// framework's Enter rule that such windows apply.
#include <QObject>
#include <functional>

class QWidget;

namespace forms {

class KeyPreview : public QObject {
public:
    // `onKeyPress` gets each character typed in any control of `form` before the control does;
    // setting it to 0 swallows the key.
    KeyPreview(QWidget* form, std::function<void(QChar& key)> onKeyPress);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* form_;
    std::function<void(QChar& key)> onKeyPress_;
};

// Enter (character 13) in `form`: in a column-stepping data grid it selects the next column
// (wrapping to the first) and goes on to the grid; in a memo it goes on (a new line); anywhere else it is
// swallowed and the focus moves to the next control in tab order.
void enterMovesToNextControl(QWidget* form, QChar& key);

}  // namespace forms
