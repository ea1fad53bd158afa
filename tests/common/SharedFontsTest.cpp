// The PDF component's split and its merge of the parts: the parts of one document carry the
// same fonts, which the merged document embeds once; fonts that differ stay apart.
#include "module/CommonRoutines.h"
#include "reports/antemortem/PDFSplitMerge_TLB.h"
#include "tests/common/PdfText.h"
#include "tests/common/SamplePdf.h"
#include "tests/common/TempFolderFixture.h"

#include <QFile>

using testsupport::embeddedFontFaces;
using testsupport::pdfPageTexts;
using testsupport::writeSamplePdf;

namespace {

class SharedFonts : public testsupport::TempFolderFixture {
protected:
    void SetUp() override {
        TempFolderFixture::SetUp();
        setEnv("TMPDIR", path(QStringLiteral("temp/")));
    }
    static QStringList texts(const QStringList& files) {
        QStringList all;
        for (const QString& file : files) all << pdfPageTexts(file);
        return all;
    }
};

TEST_F(SharedFonts, PartsOfOneDocumentMergeWithEachFontOnce) {
    const QString whole = path(QStringLiteral("paginas.pdf")), front = path(QStringLiteral("relatório.pdf")),
                  back = path(QStringLiteral("verso.pdf"));
    writeSamplePdf(whole, {QStringLiteral("Frente1"), QStringLiteral("Frente2"), QStringLiteral("Verso1")});
    const QStringList faces = embeddedFontFaces(whole);
    ASSERT_EQ(faces.size(), 1);

    TCPDFSplitMergeObj().Split(whole, {2, 1}, {front, back});
    EXPECT_EQ(pdfPageTexts(front).join(u',').toStdString(), "Frente1,Frente2");
    EXPECT_EQ(pdfPageTexts(back).join(u',').toStdString(), "Verso1");
    EXPECT_EQ(embeddedFontFaces(front), faces);
    EXPECT_EQ(embeddedFontFaces(back), faces);

    const QString merged = MesclarPDF({front, back}, QStringLiteral("AnteMortem.pdf"));
    EXPECT_EQ(pdfPageTexts(merged).join(u',').toStdString(), "Frente1,Frente2,Verso1");
    EXPECT_EQ(embeddedFontFaces(merged), faces) << "a font embedded more than once";
}

// The document is read once and parted in turn: each part holds its own pages alone, in order,
// also a part between two others, whose pages come back after the first part's went.
TEST_F(SharedFonts, EachOfManyPartsHoldsOnlyItsOwnPages) {
    const QString whole = path(QStringLiteral("paginas.pdf"));
    const QStringList parts = {path(QStringLiteral("a.pdf")), path(QStringLiteral("b.pdf")),
                               path(QStringLiteral("c.pdf"))};
    writeSamplePdf(whole, testsupport::numberedPages(QStringLiteral("P"), 6));

    TCPDFSplitMergeObj().Split(whole, {1, 3, 2}, parts);
    EXPECT_EQ(pdfPageTexts(parts[0]).join(u',').toStdString(), "P1");
    EXPECT_EQ(pdfPageTexts(parts[1]).join(u',').toStdString(), "P2,P3,P4");
    EXPECT_EQ(pdfPageTexts(parts[2]).join(u',').toStdString(), "P5,P6");
    const QString merged = MesclarPDF(parts, QStringLiteral("AnteMortem.pdf"));
    EXPECT_EQ(pdfPageTexts(merged), pdfPageTexts(whole));
    EXPECT_EQ(embeddedFontFaces(merged), embeddedFontFaces(whole));
}

// Two documents drawn apart embed subsets of their own (other glyphs): both stay, and each page
// reads with its own.
TEST_F(SharedFonts, FontsThatDifferAreKeptForTheirOwnPages) {
    const QString front = path(QStringLiteral("relatorio.pdf")), back = path(QStringLiteral("verso.pdf"));
    writeSamplePdf(front, {QStringLiteral("ABC")});
    writeSamplePdf(back, {QStringLiteral("xyz")});
    const QString merged = MesclarPDF({front, back}, QStringLiteral("AnteMortem.pdf"));
    EXPECT_EQ(pdfPageTexts(merged).join(u',').toStdString(), "ABC,xyz");
    EXPECT_EQ(embeddedFontFaces(merged), embeddedFontFaces(front) + embeddedFontFaces(back));
}

// A font the first document lacks but two later ones share is written once, and each page
// still reads with its own font.
TEST_F(SharedFonts, AFontOfTwoLaterDocumentsIsWrittenOnce) {
    const QStringList inputs = {path(QStringLiteral("a.pdf")), path(QStringLiteral("b.pdf")),
                                path(QStringLiteral("c.pdf"))};
    writeSamplePdf(inputs[0], {QStringLiteral("ABC")});
    writeSamplePdf(inputs[1], {QStringLiteral("xyz")});
    writeSamplePdf(inputs[2], {QStringLiteral("xyz")});
    const QString merged = MesclarPDF(inputs, QStringLiteral("AnteMortem.pdf"));
    EXPECT_EQ(pdfPageTexts(merged).join(u',').toStdString(), "ABC,xyz,xyz");
    EXPECT_EQ(embeddedFontFaces(merged), embeddedFontFaces(inputs[0]) + embeddedFontFaces(inputs[1]));
}

struct BadSplit {
    const char* name;
    std::vector<size_t> pageCounts;
};

class SharedFontsBadSplits : public SharedFonts, public ::testing::WithParamInterface<BadSplit> {};

// Counts that do not part the document are refused, and no part is written or replaced.
TEST_P(SharedFontsBadSplits, AreRefusedAndWriteNoPart) {
    const QString whole = path(QStringLiteral("paginas.pdf")), front = path(QStringLiteral("relatorio.pdf")),
                  back = path(QStringLiteral("verso.pdf"));
    writeSamplePdf(whole, {QStringLiteral("Frente1"), QStringLiteral("Frente2"), QStringLiteral("Verso1")});
    writeSamplePdf(front, {QStringLiteral("Velho")});
    try {
        TCPDFSplitMergeObj().Split(whole, GetParam().pageCounts, {front, back});
        ADD_FAILURE() << "no error";
    } catch (const EPDFSplitMergeError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("paginas.pdf"))) << e.message().toStdString();
    }
    EXPECT_EQ(texts({front}).join(u',').toStdString(), "Velho");
    EXPECT_FALSE(QFile::exists(back));
}

INSTANTIATE_TEST_SUITE_P(Counts, SharedFontsBadSplits,
                         ::testing::Values(BadSplit{"MorePagesThanTheDocumentHas", {2, 2}},
                                           BadSplit{"FewerPagesThanTheDocumentHas", {1, 1}},
                                           BadSplit{"AnEmptyPart", {3, 0}},
                                           BadSplit{"ACountMissing", {3}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
