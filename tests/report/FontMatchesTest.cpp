// fontconfig's answers kept between runs: a later run gets the same answer without asking, and
// gets none as soon as anything the answer came from has changed, or when the file is not ours.
#include "platform/report/FontMatches.h"

#include <QFile>
#include <fontconfig/fontconfig.h>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::report::Font;
using platform::report::detail::FontFile;
using platform::report::detail::FontMatchStore;

namespace {

// The tests need the Liberation fonts installed here, since this file is both copied to make the
// chosen font and remembered directly.
const char* const kSystemFont = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

Font arial(bool bold = false, bool italic = false) {
    Font font;
    font.family = QStringLiteral("Arial");
    font.bold = bold;
    font.italic = italic;
    return font;
}

// The ASSERT macros need a function returning void, and a failure leaves this helper but not its
// caller, which goes on with the failure recorded.
void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(content), content.size());
}

class FontMatches : public ::testing::Test {
protected:
    FontMatches() {
        // A copy of a real font stands for the chosen file, so that a case can change it.
        chosenFile_ = dir_.filePath(QStringLiteral("Chosen Sans.ttf"));
        QFile::copy(QString::fromLatin1(kSystemFont), chosenFile_);
        chosen_ = FontFile{QStringLiteral("Liberation Sans"), chosenFile_, 0};
    }
    ~FontMatches() override { FcConfigDestroy(configuration_); }

    // Nothing in the fixture creates the folders cache/plant, so remember has to make them before
    // it can write the file.
    QString store() const { return dir_.filePath(QStringLiteral("cache/plant/font-matches")); }

    QTemporaryDir dir_;
    FcConfig* configuration_ = FcInitLoadConfigAndFonts();
    QString chosenFile_;
    FontFile chosen_;
};

TEST_F(FontMatches, ALaterRunGetsTheAnswerOfAnEarlierOne) {
    // Each temporary store stands for one run. The second one must add its answer to the file and
    // keep the first, because the third store looks up both.
    FontMatchStore(store()).remember(arial(), chosen_, configuration_);
    FontMatchStore(store()).remember(arial(true), FontFile{QStringLiteral("Liberation Sans"), QString::fromLatin1(kSystemFont), 0}, configuration_);

    // find returns a pointer that is null when nothing is kept, so this assertion has to stop the
    // test before the dereferences that follow.
    FontMatchStore later(store());
    ASSERT_TRUE(later.find(arial()) && later.find(arial(true)));
    EXPECT_EQ(*later.find(arial()), chosen_);
    EXPECT_EQ(later.find(arial(true))->path, QString::fromLatin1(kSystemFont));
    EXPECT_FALSE(later.find(arial(false, true))) << "another slant is another question";
    Font verdana = arial();
    verdana.family = QStringLiteral("Verdana");
    EXPECT_FALSE(later.find(verdana));
}

struct Change {
    const char* name;
    std::function<void(const QString& store, const QString& chosenFile)> make;
};

// GoogleTest finds this by the namespace of Change and prints the case's name with it instead of
// the object's raw bytes.
void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class FontMatchesForgotten : public FontMatches, public ::testing::WithParamInterface<Change> {};

TEST_P(FontMatchesForgotten, WhenAnythingTheAnswerCameFromChanges) {
    FontMatchStore(store()).remember(arial(), chosen_, configuration_);
    // The answer must be found before the change, otherwise the miss below would prove nothing.
    ASSERT_TRUE(FontMatchStore(store()).find(arial()));

    // One case sets LANG, which belongs to the whole process. The result is therefore held in a
    // variable and the language put back before the test goes on, so that the change does not
    // reach later tests.
    const QByteArray language = qgetenv("LANG");
    GetParam().make(store(), chosenFile_);
    FontMatchStore later(store());
    const bool found = later.find(arial()) != nullptr;
    qputenv("LANG", language);
    EXPECT_FALSE(found);

    // The next answer is kept again.
    later.remember(arial(), chosen_, configuration_);
    // The new answer must be readable whatever the change left behind: a file with foreign text, a
    // file others could write, or a chosen font that is still missing.
    FontMatchStore next(store());
    ASSERT_TRUE(next.find(arial()));
    EXPECT_EQ(*next.find(arial()), chosen_);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FontMatchesForgotten,
    ::testing::Values(
        Change{"the chosen file was replaced",
               [](const QString&, const QString& chosen) {
                   // QFile::copy does not overwrite an existing file, so the old font has to go
                   // first.
                   QFile::remove(chosen);
                   QFile::copy(QString::fromLatin1("/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"), chosen);
               }},
        Change{"the chosen file was removed", [](const QString&, const QString& chosen) { QFile::remove(chosen); }},
        Change{"the language fontconfig reads is another", [](const QString&, const QString&) { qputenv("LANG", "xx_XX.UTF-8"); }},
        Change{"a stamp was altered",
               [](const QString& store, const QString&) {
                   QFile file(store);
                   ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                   QByteArray content = file.readAll();
                   file.close();
                   // The leading newline ties the match to the start of a line. The search for the
                   // line's end starts one character later, or it would find this same newline
                   // again. The inserted digit lengthens the stamp, so one ending in 5 would end
                   // in 51.
                   const qsizetype stamp = content.indexOf("\nstamp ");
                   ASSERT_GE(stamp, 0);
                   const qsizetype end = content.indexOf('\n', stamp + 1);
                   content.insert(end, '1');
                   writeFile(store, content);
               }},
        Change{"the file is another program's", [](const QString& store, const QString&) { writeFile(store, "some other cache\n"); }},
        Change{"others may write the file",
               [](const QString& store, const QString&) {
                   // The flag is added to the present permissions and the content stays as it was,
                   // so the miss can come from the mode alone.
                   ASSERT_TRUE(QFile::setPermissions(store, QFile::permissions(store) | QFileDevice::WriteOther));
               }},
        Change{"the group may write the file",
               [](const QString& store, const QString&) {
                   ASSERT_TRUE(QFile::setPermissions(store, QFile::permissions(store) | QFileDevice::WriteGroup));
               }},
        Change{"the file was cut short",
               [](const QString& store, const QString&) {
                   QFile file(store);
                   ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                   const QByteArray content = file.readAll();
                   file.close();
                   // "match " has six characters, so adding 12 to its position keeps the word and
                   // six characters of the last record, which then breaks off in the middle.
                   writeFile(store, content.left(content.lastIndexOf("match ") + 12));
               }}),
    [](const ::testing::TestParamInfo<Change>& info) {
        // Test names may not hold spaces, so just letters and digits are kept: "a stamp was
        // altered" becomes "astampwasaltered". The names must still differ after that.
        std::string name;
        for (const char* c = info.param.name; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

// Under a umask that lets everyone write (000), the file and its folder are still the user's alone;
// a file another user made in its place is not read (as root, which can make one).
TEST_F(FontMatches, TheFileIsTheUsersAloneWhateverTheUmask) {
    // With a umask of 0 the system takes no permission bits away, so the modes checked below must
    // come from the store itself. The old mask returns before any assertion can leave the test.
    const mode_t previous = ::umask(0);
    FontMatchStore(store()).remember(arial(), chosen_, configuration_);
    ::umask(previous);
    struct stat file {}, folder {};
    ASSERT_EQ(::stat(QFile::encodeName(store()).constData(), &file), 0);
    ASSERT_EQ(::stat(QFile::encodeName(dir_.filePath("cache/plant")).constData(), &folder), 0);
    // The mask 07777 drops the file type bits that st_mode also carries and keeps the permission
    // and special bits.
    EXPECT_EQ(file.st_mode & 07777, 0600u);
    EXPECT_EQ(folder.st_mode & 07777, 0700u);
    ASSERT_TRUE(FontMatchStore(store()).find(arial()));

    if (::geteuid() != 0) return;
    // Root can still read the file after the change of owner and its mode is still 0600, so the
    // miss must come from the store's look at the owner.
    ASSERT_EQ(::chown(QFile::encodeName(store()).constData(), 43210, 43210), 0);
    EXPECT_FALSE(FontMatchStore(store()).find(arial()));
}

TEST_F(FontMatches, AFolderThatCannotHoldTheFileOnlyCostsTheMemory) {
    // A plain file named "cache" keeps the folder cache/plant from being made, even for root, whom
    // missing permissions would not stop.
    writeFile(dir_.filePath(QStringLiteral("cache")), "a file where the folder would be");
    FontMatchStore run(store());
    run.remember(arial(), chosen_, configuration_);
    ASSERT_TRUE(run.find(arial()));
    EXPECT_EQ(*run.find(arial()), chosen_) << "the run keeps its answer";
    EXPECT_FALSE(FontMatchStore(store()).find(arial()));
}

}  // namespace
