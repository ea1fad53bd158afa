#include "platform/system/Desktop.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform::system {

bool openWithDesktop(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

}  // namespace platform::system
