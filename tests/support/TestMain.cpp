// Test main: widgets need a QApplication; tests run on the offscreen platform and, whatever the
// machine's language, under the C locale unless a test chooses its own. A database suite
// registered for the server as well runs with --plant-backend=postgresql, which makes its plant
// databases on the PostgreSQL test server (PLANT_TEST_BACKEND, also read by the programs the
// tests start); without a test server (PLANT_TEST_SERVER) that run is skipped as a whole.
#include <QApplication>
#include <QLocale>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--plant-backend=postgresql") == 0) qputenv("PLANT_TEST_BACKEND", "postgresql");
    if (qgetenv("PLANT_TEST_BACKEND") == "postgresql" && qEnvironmentVariableIsEmpty("PLANT_TEST_SERVER") &&
        !GTEST_FLAG_GET(list_tests)) {
        std::puts("[  SKIPPED ] no PostgreSQL test server: PLANT_TEST_SERVER is not set");
        return 0;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    return RUN_ALL_TESTS();
}
