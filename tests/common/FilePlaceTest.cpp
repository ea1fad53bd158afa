// Where a name leads once its links are followed: the real folder and the final name, also for a
// file not there yet, and the faults on the way.
#include "platform/system/FilePlace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <unistd.h>

using platform::system::filePlace;

TEST(FilePlace, FollowsEveryLinkOnTheWayAndNamesTheFault) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    char real[PATH_MAX];
    ASSERT_TRUE(::realpath(QFile::encodeName(dir.path()).constData(), real));
    const std::string root = real;
    ASSERT_TRUE(QDir().mkpath(dir.filePath("pasta/sub")));
    QFile file(dir.filePath("arquivo"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QFile::link("pasta", dir.filePath("atalho")));              // a relative link to a folder
    ASSERT_TRUE(QFile::link("pasta/sub/novo.pdf", dir.filePath("pendente")));  // to a file not there yet
    ASSERT_TRUE(QFile::link(dir.filePath("volta2"), dir.filePath("volta1")));
    ASSERT_TRUE(QFile::link(dir.filePath("volta1"), dir.filePath("volta2")));

    struct Case {
        const char* name;  // inside the folder
        std::string place;
        const char* fault;
    };
    const Case cases[] = {
        {"novo.pdf", root + "/novo.pdf", ""},
        {"./pasta//sub/", root + "/pasta/sub", ""},
        {"atalho/sub/x.pdf", root + "/pasta/sub/x.pdf", ""},
        {"atalho/../arquivo", root + "/arquivo", ""},  // ".." of the folder the link leads to
        {"pendente", root + "/pasta/sub/novo.pdf", ""},
        {"volta1", "", "Too many levels of symbolic links"},
        {"arquivo/x.pdf", "", "Not a directory"},
        {"falta/x.pdf", "", "No such file or directory"},
    };
    for (const Case& c : cases) {
        const auto place = filePlace(root + "/" + c.name);
        EXPECT_EQ(place.path, c.place) << c.name;
        EXPECT_EQ(place.fault, c.fault) << c.name;
    }
    // A relative name starts in the working folder.
    char working[PATH_MAX];
    ASSERT_TRUE(::getcwd(working, sizeof working));
    ASSERT_EQ(::chdir(real), 0);
    const auto relative = filePlace("atalho/y.pdf");
    ASSERT_EQ(::chdir(working), 0);
    EXPECT_EQ(relative.path, root + "/pasta/y.pdf");
}
