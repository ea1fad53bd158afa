#pragma once
// The application object of the widget targets: offscreen, created once for the whole run.
class QApplication;

namespace fuzz {

QApplication& application();

}  // namespace fuzz
