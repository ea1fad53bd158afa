#pragma once
// Brazilian number settings (decimal comma, thousands full stop) for the duration of a test.
#include "platform/app/FormatSettings.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace formstest {

class BrazilianLocale : public ::testing::Test {
public:
    // The same settings for a plain TEST.
    struct Scope {
        Scope() { use(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
        ~Scope() { use(QLocale::c()); }
    };

protected:
    void SetUp() override { use(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void TearDown() override { use(QLocale::c()); }

private:
    static void use(const QLocale& locale) {
        QLocale::setDefault(locale);
        platform::refreshSeparatorsFromLocale();
    }
};

}  // namespace formstest
