/*
 * Creates the single QApplication on the first call and returns the same one afterwards.
 */
#include "FuzzApplication.h"

#include <QApplication>

namespace fuzz {

QApplication& application() {
    // QApplication keeps references to argc and argv, so both must outlive it.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        // Has to come before the constructor, which reads the variable to choose its platform
        // plugin.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);  // lives until the process ends
    }();
    return *app;
}

}  // namespace fuzz
