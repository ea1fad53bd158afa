#pragma once
// The platform's message dialogs: MessageDlg (typed dialog with a set of buttons) and the
// system message box with a caption of its own. Both are modal and return the button chosen.
#include <QString>

namespace platform {

enum class MsgDlgType { Warning, Error, Information, Confirmation, Custom };

enum MsgDlgButton { mbYes = 0x1, mbNo = 0x2, mbOK = 0x4, mbCancel = 0x8 };
using MsgDlgButtons = int;

enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// Icons and buttons of the system message box.
enum MessageBoxFlag {
    MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_YESNO = 0x4,
    MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40
};

// Object name of every message dialog, so that tests and automation can find it.
inline constexpr const char* kMessageDialogName = "MessageDialog";

int MessageDlg(const QString& text, MsgDlgType type, MsgDlgButtons buttons);
int ApplicationMessageBox(const QString& text, const QString& caption, int flags);

}  // namespace platform
