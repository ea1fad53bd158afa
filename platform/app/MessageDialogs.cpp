/*
 * Builds modal message boxes from a set of button flags and returns the chosen button as a
 * `ModalResult`. Both public functions only pick the icon, caption and buttons; `run()` creates
 * the box, waits for the answer and maps the clicked button back to its result.
 */
#include "platform/app/MessageDialogs.h"

#include "platform/app/Application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace platform {
namespace {

struct ButtonSpec {
    int flag;
    ModalResult result;
    const char* caption;
    QMessageBox::ButtonRole role;
};

// The order matters: the first entry a dialog uses becomes its default button and the last its
// escape button. Captions are only marked for translation here and are looked up when a dialog is
// built.
const ButtonSpec kButtons[] = {
    {mbYes, mrYes, QT_TRANSLATE_NOOP("MessageDlg", "&Yes"), QMessageBox::YesRole},
    {mbNo, mrNo, QT_TRANSLATE_NOOP("MessageDlg", "&No"), QMessageBox::NoRole},
    {mbOK, mrOk, QT_TRANSLATE_NOOP("MessageDlg", "OK"), QMessageBox::AcceptRole},
    {mbCancel, mrCancel, QT_TRANSLATE_NOOP("MessageDlg", "Cancel"), QMessageBox::RejectRole},
};

int run(const QString& text, const QString& caption, QMessageBox::Icon icon, MsgDlgButtons buttons) {
    QMessageBox box(icon, caption, text, QMessageBox::NoButton, QApplication::activeWindow());
    box.setObjectName(kMessageDialogName);
    // Remembers which result belongs to which button, because `exec()` does not return a
    // `ModalResult` for buttons added with custom text.
    QList<QPair<QAbstractButton*, ModalResult>> made;
    for (const ButtonSpec& b : kButtons) {
        if (!(buttons & b.flag)) continue;
        QPushButton* button = box.addButton(QCoreApplication::translate("MessageDlg", b.caption), b.role);
        // The object name is the result number, so the Yes button is found as "6" in any language.
        button->setObjectName(QString::number(b.result));
        made.append({button, b.result});
        if (made.size() == 1) box.setDefaultButton(button);
    }
    // Yes, No and Cancel together escape to Cancel; a lone OK is both default and escape button.
    if (!made.isEmpty()) box.setEscapeButton(made.last().first);
    box.exec();
    for (const auto& [button, result] : made)
        if (box.clickedButton() == button) return result;
    // Reached when the clicked button is not one made above, for instance with an empty button
    // set.
    return mrCancel;
}

}  // namespace

int MessageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons) {
    switch (type) {
        case MsgDlgType::Warning:
            return run(text, QCoreApplication::translate("MessageDlg", "Warning"), QMessageBox::Warning, buttons);
        case MsgDlgType::Error:
            return run(text, QCoreApplication::translate("MessageDlg", "Error"), QMessageBox::Critical, buttons);
        case MsgDlgType::Information:
            return run(text, QCoreApplication::translate("MessageDlg", "Information"), QMessageBox::Information,
                       buttons);
        case MsgDlgType::Confirmation:
            return run(text, QCoreApplication::translate("MessageDlg", "Confirm"), QMessageBox::Question, buttons);
        case MsgDlgType::Custom:
            break;
    }
    return run(text, QCoreApplication::applicationName(), QMessageBox::NoIcon, buttons);
}

int ApplicationMessageBox(const QString& text, const QString& caption, int flags) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The second hex digit selects the icon and the lowest the buttons: 0x24 gives 0x20, the
    // question icon, and 0x4, Yes and No.
    switch (flags & 0xF0) {
        case MB_ICONERROR: icon = QMessageBox::Critical; break;
        case MB_ICONQUESTION: icon = QMessageBox::Question; break;
        case MB_ICONWARNING: icon = QMessageBox::Warning; break;
        case MB_ICONINFORMATION: icon = QMessageBox::Information; break;
        default: break;
    }
    // Button values other than the two tested below leave a single OK.
    MsgDlgButtons buttons = mbOK;
    if ((flags & 0xF) == MB_OKCANCEL) buttons = mbOK | mbCancel;
    if ((flags & 0xF) == MB_YESNO) buttons = mbYes | mbNo;
    return run(text, caption, icon, buttons);
}

}  // namespace platform
