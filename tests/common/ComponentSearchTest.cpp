// Where the PDF component is looked for. This program sits in a folder of its own, away from
// the built component, so that neither the library search nor the program's folder finds it.
#include "module/CommonRoutines.h"
#include "reports/antemortem/PDFSplitMerge_TLB.h"
#include "tests/common/PdfText.h"
#include "tests/common/SamplePdf.h"
#include "tests/common/TempFolderFixture.h"

#include <QFile>

using testsupport::numberedPages;

namespace {

class ComponentSearch : public testsupport::TempFolderFixture {
protected:
    void SetUp() override {
        TempFolderFixture::SetUp();
        setEnv("XDG_DATA_HOME", path(QStringLiteral("casa/")));
        setEnv("TMPDIR", path(QStringLiteral("temp/")));
        input_ = path(QStringLiteral("relatorio.pdf"));
        testsupport::writeSamplePdf(input_, numberedPages(QStringLiteral("Frente"), 2));
    }
    QString input_;
};

TEST_F(ComponentSearch, AMissingComponentIsAnErrorAndWritesNothing) {
    EXPECT_FALSE(DLLDisponivel(QString::fromLatin1(kPDFSplitMergeDll)));
    try {
        MesclarPDF({input_}, QStringLiteral("AnteMortem.pdf"));
        ADD_FAILURE() << "no error";
    } catch (const EPDFSplitMergeError& e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("The PDF component PDFSplitMerge (libPDFSplitMerge.so) is not available")))
            << e.message().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(location(QStringLiteral("temp/AnteMortem.pdf"))));
}

TEST_F(ComponentSearch, TheInstalledCopyInTheUsersDataFolderIsUsed) {
    const QString copy = path(QStringLiteral("casa/Tarnvale/libPDFSplitMerge.so"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PLANT_PDF_COMPONENT), copy));
    const QString merged = MesclarPDF({input_}, QStringLiteral("AnteMortem.pdf"));
    EXPECT_EQ(testsupport::pdfPageTexts(merged).join(u',').toStdString(), "Frente1,Frente2");
}

}  // namespace
