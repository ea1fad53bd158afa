// The merge's input source against qpdf's own file source: the same answers to the same calls.
#include "pdfmerge/BufferedFileSource.h"
#include "tests/common/TempFolderFixture.h"

#include <QFile>
#include <qpdf/FileInputSource.hh>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using pdfsplitmerge::BufferedFileSource;

namespace {

// Applies one random sequence of seeks, reads, unreads and line-end searches to BufferedFileSource
// and to qpdf's FileInputSource on the same generated file, and requires equal answers after every
// step. A second test covers the name and the errors without a reference. The generators have
// fixed seeds, so a failing step comes back when the same build is run again.
class BufferedFileSourceTest : public testsupport::TempFolderFixture {
protected:
    // Several blocks of the source and an odd tail; lines end in LF, CR, CRLF and runs of them.
    std::string writeFile(qint64 size) {
        const QString file = path(QStringLiteral("entrada/fonte ç.pdf"));
        const char* const endings[] = {"\n", "\r", "\r\n", "\n\n\r"};
        QByteArray bytes;
        std::mt19937 random(7);
        // A line may have length 0, so endings also meet directly and form longer runs. The last
        // piece can overshoot, hence the truncation to the exact size.
        while (bytes.size() < size) {
            bytes += QByteArray(int(random() % 90), char('a' + random() % 26));
            bytes += endings[random() % 4];
        }
        bytes.truncate(size);
        // The file is flushed and closed when f goes out of scope on return, before a source opens
        // it.
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return file.toStdString();
    }
};

TEST_F(BufferedFileSourceTest, AnswersEveryCallAsQpdfsFileSourceDoes) {
    const qint64 size = 3 * 64 * 1024 + 4099;
    const std::string file = writeFile(size);
    FileInputSource reference(file.c_str());
    BufferedFileSource source(file);
    std::mt19937 random(11);
    // Gives 0 to size + 199, so some seeks land at or beyond the end of the file.
    const auto anywhere = [&] { return qpdf_offset_t(random() % (size + 200)); };
    for (int step = 0; step < 20000; ++step) {
        const unsigned op = random() % 8;
        SCOPED_TRACE("step " + std::to_string(step) + ", operation " + std::to_string(op));
        switch (op) {
            case 0: {
                const qpdf_offset_t at = anywhere();
                reference.seek(at, SEEK_SET);
                source.seek(at, SEEK_SET);
                break;
            }
            case 1: {
                const qpdf_offset_t by = qpdf_offset_t(random() % 300) - 150;
                // A move to before the start is skipped for both sources, which leaves them level;
                // for example, at 100 a step of -150 is not made.
                if (reference.tell() + by < 0) break;
                reference.seek(by, SEEK_CUR);
                source.seek(by, SEEK_CUR);
                break;
            }
            case 2: {
                // Goes back 0 to 4999 bytes, which stays inside the file of 200707 bytes.
                const qpdf_offset_t back = -qpdf_offset_t(random() % 5000);
                reference.seek(back, SEEK_END);
                source.seek(back, SEEK_END);
                break;
            }
            case 3:
            case 4: {  // short reads as the tokenizer makes them, and long ones past a block
                // Operation 3 asks for 0 to 199 bytes, operation 4 for up to 153599, which spans
                // more than two stretches of 64 KB.
                const size_t length = op == 3 ? random() % 200 : random() % (150 * 1024);
                std::vector<char> expected(length), got(length);
                const size_t n = reference.read(expected.data(), length);
                ASSERT_EQ(source.read(got.data(), length), n);
                // Near the end n is smaller than length, and only the n bytes really read are
                // compared.
                ASSERT_TRUE(std::equal(expected.begin(), expected.begin() + long(n), got.begin()));
                // Only a character just read may be put back, so an empty read is never followed
                // by an unread.
                if (n > 0 && random() % 2) {
                    reference.unreadCh(expected[n - 1]);
                    source.unreadCh(got[n - 1]);
                }
                break;
            }
            case 5:
                ASSERT_EQ(source.findAndSkipNextEOL(), reference.findAndSkipNextEOL());
                break;
            case 6:
                reference.rewind();
                source.rewind();
                break;
            default:
                break;
        }
        // Checked after every operation, the idle one included, so a drift in position shows at
        // the step that caused it.
        ASSERT_EQ(source.tell(), reference.tell());
        ASSERT_EQ(source.getLastOffset(), reference.getLastOffset());
    }
}

TEST_F(BufferedFileSourceTest, NamesTheFileAndRefusesWhatItCannotDo) {
    const std::string file = writeFile(100);
    BufferedFileSource source(file);
    EXPECT_EQ(source.getName(), file);
    EXPECT_THROW(source.seek(-1, SEEK_SET), std::runtime_error);
    // One byte before the start of a file of 100 bytes. The check that follows shows that neither
    // refused seek moved the position.
    EXPECT_THROW(source.seek(-101, SEEK_END), std::runtime_error);
    EXPECT_EQ(source.tell(), 0);
    // Caught by hand because the message is examined too: it must contain the full path, accented
    // letters unchanged.
    try {
        BufferedFileSource missing(file + ".não existe");
        ADD_FAILURE() << "opened a missing file";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(file + ".não existe"), std::string::npos) << e.what();
    }
}

}  // namespace
