// The PDF component on files made to take its memory (a stream that inflates a thousandfold, a
// predictor row as wide as a number can say, millions of objects declared by a small stream)
// and on a page tree that leads back to itself: each is refused with a message naming the file
// at fault, first or second in the merge. The files are made here, small on disk.
#include "module/CommonRoutines.h"
#include "reports/antemortem/PDFSplitMerge_TLB.h"
#include "tests/common/SamplePdf.h"
#include "tests/common/TempFolderFixture.h"

#include <QFile>
#include <functional>
#include <zlib.h>

namespace {

// `count` zero bytes, deflated a mebibyte at a time.
QByteArray deflatedZeros(qint64 count) {
    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    const QByteArray zeros(1 << 20, '\0');
    QByteArray out;
    char buffer[64 * 1024];
    for (qint64 left = count; left > 0 || z.avail_in > 0;) {
        if (z.avail_in == 0) {
            const qint64 take = std::min<qint64>(left, zeros.size());
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
            z.avail_in = uInt(take);
            left -= take;
        }
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            deflate(&z, left > 0 ? Z_NO_FLUSH : Z_FINISH);
            out.append(buffer, qsizetype(sizeof buffer - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return out;
}

// A PDF of the objects given ("<< ... >>" each, numbered from 1, the first the catalog) and,
// when `xrefStream` is given, a cross-reference stream with that dictionary and flate data in
// place of a cross-reference table.
QByteArray pdfOf(const QList<QByteArray>& objects, const QByteArray& xrefStream = {}, const QByteArray& data = {}) {
    QByteArray pdf = "%PDF-1.5\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    const QByteArray size = QByteArray::number(objects.size() + 1);
    if (!xrefStream.isEmpty()) {
        pdf += size + " 0 obj\n<< /Type /XRef " + xrefStream + " /Root 1 0 R /Filter /FlateDecode /Length " +
               QByteArray::number(data.size()) + " >>\nstream\n" + data + "\nendstream\nendobj\n";
    } else {
        pdf += "xref\n0 " + size + "\n0000000000 65535 f \n";
        for (qsizetype offset : offsets) pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
        pdf += "trailer\n<< /Size " + size + " /Root 1 0 R >>\n";
    }
    return pdf + "startxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
}

const QList<QByteArray> kOnePage = {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>"};

struct HostileCase {
    const char* name;
    std::function<QByteArray()> make;
    const char* reason;  // a part of the refusal's message
};

class HostilePdf : public testsupport::TempFolderFixture, public ::testing::WithParamInterface<HostileCase> {
protected:
    void SetUp() override {
        TempFolderFixture::SetUp();
        setEnv("TMPDIR", path(QStringLiteral("temp/")));
    }
};

TEST_P(HostilePdf, IsRefusedWithAMessageNamingItFirstOrSecond) {
    const QString hostile = path(QStringLiteral("entrada/hostil.pdf")), intact = path(QStringLiteral("entrada/intacto.pdf"));
    testsupport::writeSamplePdf(intact, testsupport::numberedPages(QStringLiteral("Página "), 2));
    QFile file(hostile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray bytes = GetParam().make();
    ASSERT_LT(bytes.size(), 512 * 1024);
    file.write(bytes);
    file.close();
    for (const QStringList& inputs : {QStringList{hostile, intact}, QStringList{intact, hostile}}) {
        try {
            MesclarPDF(inputs, QStringLiteral("AnteMortem.pdf"));
            ADD_FAILURE() << "merged";
        } catch (const EPDFSplitMergeError& e) {
            EXPECT_TRUE(e.message().contains("cannot read \"" + hostile + "\"")) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(GetParam().reason))) << e.message().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostilePdf,
    ::testing::Values(
        HostileCase{"CrossReferenceStreamThatInflatesAThousandfold",
                    [] { return pdfOf(kOnePage, "/Size 5 /W [1 4 2]", deflatedZeros(qint64(200) << 20)); },
                    "a stream decodes to more than 64 MiB"},
        HostileCase{"PredictorRowsOfGigabytes",
                    [] {
                        return pdfOf(kOnePage, "/Size 5 /W [1 4 2] /DecodeParms << /Predictor 12 /Columns 1500000000 >>",
                                     deflatedZeros(101));
                    },
                    "a predictor's rows of 1500000000 bytes are longer than the 1 MiB"},
        HostileCase{"MillionsOfObjectsDeclaredByASmallStream",
                    [] { return pdfOf(kOnePage, "/Size 5000000 /W [1 1 1]", deflatedZeros(qint64(3) * 5000000)); },
                    "declare 5000000 objects, more than the 1000000"},
        HostileCase{"PageTreeThatLeadsBackToItself",
                    [] {
                        return pdfOf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                      "<< /Type /Pages /Parent 2 0 R /Kids [2 0 R] /Count 1 >>"});
                    },
                    "Loop"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
