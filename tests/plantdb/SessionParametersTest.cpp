// The session's parameters as one text of lines: every value comes back as it was written, and
// one that would make a line of its own is refused.
#include "plantdb/SessionParameters.h"

#include <gtest/gtest.h>
#include <stdexcept>

using plantdb::sessionParametersText;

TEST(SessionParameters, EachParameterIsOneLine) {
    EXPECT_EQ(sessionParametersText({{"SERVER NAME", "/var/lib/plant/plant.db"}, {"LANGUAGE", "1"}, {"EMPTY", ""}})
                  .toStdString(),
              "SERVER NAME=/var/lib/plant/plant.db\r\nLANGUAGE=1\r\nEMPTY=\r\n");
    EXPECT_EQ(sessionParametersText({{"SERVER NAME", "a=b;c\ttab \u00e7"}}).toStdString(), "SERVER NAME=a=b;c\ttab \u00e7\r\n");
}

TEST(SessionParameters, ALineBreakOrANameWithEqualsIsRefused) {
    const QList<QPair<QString, QString>> refused[] = {
        {{"SERVER NAME", "plant\r\nLANGUAGE=2.db"}, {"LANGUAGE", "1"}},
        {{"SERVER NAME", "plant\nLANGUAGE=2.db"}},
        {{"SERVER NAME", "plant\rLANGUAGE=2.db"}},
        {{"LANGUAGE\r\nSERVER NAME", "x"}},
        {{"LANGUAGE=2", "x"}},
    };
    for (const auto& parameters : refused)
        EXPECT_THROW(sessionParametersText(parameters), std::invalid_argument) << parameters.first().first.toStdString();
}
