/*
 * Appends a signature to a PDF in two passes over the same file. signPdf() first builds the new
 * objects in memory, with zeros standing where the byte ranges and the CMS belong, then fills in
 * the ranges and writes the update at the file's end. Only then does cmsOver() read the file back,
 * around the hole, and the resulting CMS goes into the hole as hexadecimal. The order matters
 * because the ranges are themselves signed bytes, and every offset depends on no length changing
 * once the text is laid out.
 */
#include "platform/signature/PdfSigner.h"

#include "platform/signature/OpenSslText.h"
#include "platform/signature/SigningIdentity.h"
#include "platform/signature/SigningKeys.h"

#include <QFile>
#include <QMap>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

namespace {

// Room for the CMS: the signer's certificate, its issuers and the attributes take a few KiB.
constexpr qsizetype kSignatureCapacity = 16384;
// The /ByteRange numbers are written in fixed width, so that they can be filled in afterwards.
constexpr int kRangeWidth = 10;

[[noreturn]] void fail(const QString& reason) { throw SigningFailed(reason.toStdString()); }

// A PDF literal string of the text in WinAnsi (Latin-1 here); other characters become "?".
QByteArray literal(const QString& text) {
    QByteArray out = "(";
    for (const QChar c : text) {
        const char b = c.unicode() < 256 ? char(c.unicode()) : '?';
        // Brackets and backslashes would end or alter the string, so a(b) is written as (a\(b\)).
        if (b == '(' || b == ')' || b == '\\') out += '\\';
        out += b;
    }
    return out + ')';
}

// A PDF text string for any text: UTF-16BE with its byte-order mark.
QByteArray textString(const QString& text) {
    // Works on UTF-16 units, so surrogate pairs pass through unchanged: "A" gives <FEFF0041>.
    QByteArray utf16 = "\xFE\xFF";
    for (const QChar c : text) utf16 += char(c.unicode() >> 8), utf16 += char(c.unicode() & 0xFF);
    return '<' + utf16.toHex().toUpper() + '>';
}

QByteArray ref(const QPDFObjGen& og) { return QByteArray::number(og.getObj()) + ' ' + QByteArray::number(og.getGen()) + " R"; }
QByteArray ref(int number) { return QByteArray::number(number) + " 0 R"; }

// The dictionary's entries with some replaced or added, as PDF text.
QByteArray dictionaryWith(QPDFObjectHandle dictionary, const QMap<QByteArray, QByteArray>& replaced) {
    // unparse() writes an indirect value as its reference, such as 5 0 R, so the copy still points
    // at the document's existing objects.
    QByteArray out = "<<";
    for (const std::string& key : dictionary.getKeys())
        if (!replaced.contains(QByteArray::fromStdString(key)))
            out += ' ' + QByteArray::fromStdString(key) + ' ' + QByteArray::fromStdString(dictionary.getKey(key).unparse());
    for (auto it = replaced.begin(); it != replaced.end(); ++it) out += ' ' + it.key() + ' ' + it.value();
    return out + " >>";
}

// The array's items (an absent one is empty) with one more.
QByteArray arrayWith(QPDFObjectHandle array, const QByteArray& added) {
    QByteArray out = "[";
    // An array that was an object of its own is copied item by item into the new direct array.
    if (array.isArray())
        for (int i = 0; i < array.getArrayNItems(); ++i) out += QByteArray::fromStdString(array.getArrayItem(i).unparse()) + ' ';
    return out + added + ']';
}

QByteArray pdfDate(const QDateTime& at) {
    // Converted to UTC so that the fixed +00'00' holds: 12:00 at two hours ahead is written as
    // 100000.
    const QDateTime utc = at.toUTC();
    return "(D:" + utc.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "+00'00')";
}

// What the widget shows: who signed and when, each line shrunk to the area's width if need be.
QByteArray appearance(const QString& signer, const QDateTime& at, double width, double height) {
    const QStringList lines{QStringLiteral("Assinado digitalmente por"), signer,
                            at.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss t"))};
    QByteArray content = "q 0 g BT\n";
    double y = height - 4;
    // With a width of 100 pt, the first line's 25 characters get 96 / (0.6 * 25) = 6.4 pt instead
    // of 8. An empty signer counts as one character, which avoids a division by zero.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Helvetica's letters are at most 0.6 em wide on average in names and dates.
        const double size = std::min(i == 1 ? 10.0 : 8.0, (width - 4) / (0.6 * std::max<qsizetype>(lines[i].size(), 1)));
        // y is the baseline, measured up from the bottom edge, so each line moves down by its own
        // size and a gap of 2 pt.
        y -= size + 2;
        content += "/F1 " + QByteArray::number(size, 'f', 2) + " Tf 1 0 0 1 2 " + QByteArray::number(y, 'f', 2) + " Tm " +
                   literal(lines[i]) + " Tj\n";
    }
    return content + "ET Q\n";
}

// The objects of the update, and where each will lie in the file. `base` is the file offset at
// which `text` will start, and must be the same in each add().
struct Update {
    QByteArray text;
    QMap<int, std::pair<int, qsizetype>> offsets;  // object number: generation, offset in the file

    void add(const QPDFObjGen& og, const QByteArray& body, qsizetype base) {
        // Taken before the text grows: with a base of 1001 and 200 bytes already there, the object
        // starts at 1201.
        offsets[og.getObj()] = {og.getGen(), base + text.size()};
        text += QByteArray::number(og.getObj()) + ' ' + QByteArray::number(og.getGen()) + " obj\n" + body + "\nendobj\n";
    }
    void add(int number, const QByteArray& body, qsizetype base) { add(QPDFObjGen(number, 0), body, base); }

    QByteArray xref() const {
        QByteArray out = "xref\n";
        // The map is ordered by object number, so consecutive numbers form one subsection: objects
        // 3, 20, 21, 22 and 23 give the headings "3 1" and "20 4".
        for (auto it = offsets.begin(); it != offsets.end();) {
            auto end = it;
            int count = 0;
            while (end != offsets.end() && end.key() == it.key() + count) ++end, ++count;
            out += QByteArray::number(it.key()) + ' ' + QByteArray::number(count) + '\n';
            // A cross-reference entry must be exactly 20 bytes: ten digits, a blank, five digits,
            // a blank, the n and a two-byte line end.
            for (; it != end; ++it)
                out += QByteArray::number(it->second).rightJustified(10, '0') + ' ' +
                       QByteArray::number(it->first).rightJustified(5, '0') + " n\r\n";
        }
        return out;
    }
};

qsizetype lastXref(const QByteArray& bytes) {
    const qsizetype at = bytes.lastIndexOf("startxref");
    if (at < 0) fail(QStringLiteral("the document has no cross-reference table"));
    bool ok = false;
    // Skips the nine letters of the keyword and reads the first line after it; the inner trim
    // drops a carriage return.
    const qsizetype offset = bytes.mid(at + 9, 32).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    if (!ok) fail(QStringLiteral("the document's last cross-reference offset cannot be read"));
    return offset;
}

// The detached CMS over the file's bytes but the hole between `holeStart` and `holeEnd`.
QByteArray cmsOver(QFile& file, qsizetype holeStart, qsizetype holeEnd, const SigningKeys& keys) {
    // Errors left by earlier calls would otherwise show up in the reasons given below.
    ERR_clear_error();
    // CMS_PARTIAL keeps the structure open, so that the signer can be added with a digest of our
    // choice; CMS_dataFinal() completes it. The chain's certificates go in along with it.
    std::unique_ptr<CMS_ContentInfo, decltype(&CMS_ContentInfo_free)> cms(
        CMS_sign(nullptr, nullptr, keys.chain.get(), nullptr, CMS_DETACHED | CMS_BINARY | CMS_PARTIAL | CMS_STREAM),
        CMS_ContentInfo_free);
    if (!cms || !CMS_add1_signer(cms.get(), keys.certificate.get(), keys.key.get(), EVP_sha256(), CMS_BINARY | CMS_CADES))
        fail(QStringLiteral("cannot make the signature: %1").arg(openSslErrors()));
    // Bytes written to this BIO are digested as they pass; the content itself is not kept, since
    // the signature is detached.
    BIO* data = CMS_dataInit(cms.get(), nullptr);
    if (!data) fail(QStringLiteral("cannot make the signature: %1").arg(openSslErrors()));
    std::unique_ptr<BIO, decltype(&BIO_free_all)> chain(data, BIO_free_all);
    // The signed bytes are read a part at a time: a large document is never held whole.
    auto feed = [&](qsizetype from, qsizetype to) {
        file.seek(from);
        QByteArray part;
        for (qsizetype left = to - from; left > 0; left -= part.size()) {
            part = file.read(std::min<qsizetype>(left, 1 << 20));
            // An empty part with bytes still due is a failed read; without this the loop would
            // never end.
            if (part.isEmpty()) fail(QStringLiteral("cannot read the document: %1").arg(file.errorString()));
            if (BIO_write(data, part.constData(), int(part.size())) != part.size())
                fail(QStringLiteral("cannot make the signature: %1").arg(openSslErrors()));
        }
    };
    // The same two stretches, in the same order, as /ByteRange declares.
    feed(0, holeStart);
    feed(holeEnd, file.size());
    if (CMS_dataFinal(cms.get(), data) != 1) fail(QStringLiteral("cannot make the signature: %1").arg(openSslErrors()));
    // Given a null pointer, OpenSSL allocates the buffer itself; it is copied and then released
    // with OPENSSL_free().
    unsigned char* der = nullptr;
    const int length = i2d_CMS_ContentInfo(cms.get(), &der);
    if (length <= 0) fail(QStringLiteral("cannot make the signature: %1").arg(openSslErrors()));
    QByteArray out(reinterpret_cast<const char*>(der), length);
    OPENSSL_free(der);
    return out;
}

}  // namespace

void signPdf(const QString& fileName, const SignaturePlace& place, const SigningIdentity& identity, const QDateTime& at) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadWrite)) fail(QStringLiteral("cannot open %1: %2").arg(fileName, file.errorString()));
    const qsizetype size = file.size();
    // The end of the file is enough: startxref stands just before the final end-of-file mark.
    file.seek(std::max<qsizetype>(0, size - 1024));
    const qsizetype previous = lastXref(file.read(1024));

    QPDF pdf;
    pdf.setSuppressWarnings(true);  // a fault that stops the read is an exception, told as the reason
    try {
        pdf.processFile(QFile::encodeName(fileName).constData());
    } catch (const std::exception& e) {
        fail(QStringLiteral("cannot read the document: %1").arg(QString::fromUtf8(e.what())));
    }
    std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
    // Pages count from 0 here but from 1 in the message.
    if (place.page < 0 || place.page >= int(pages.size())) fail(QStringLiteral("the document has no page %1").arg(place.page + 1));
    QPDFObjectHandle page = pages[size_t(place.page)].getObjectHandle();
    QPDFObjectHandle root = pdf.getRoot();
    QPDFObjectHandle trailer = pdf.getTrailer();

    // The area in the page's own coordinates: points from its bottom left corner.
    const QPDFObjectHandle::Rectangle box = pages[size_t(place.page)].getMediaBox().getArrayAsRectangle();
    constexpr double point = 72.0 / 25.4;
    // PDF heights run upwards and the area's run downwards, so the area's bottom gives the smaller
    // y. On a page 842 pt high, an area from 10 to 30 mm down spans y 756.96 to 813.65.
    const double x1 = box.llx + place.areaMm.left() * point, x2 = box.llx + place.areaMm.right() * point;
    const double y1 = box.ury - place.areaMm.bottom() * point, y2 = box.ury - place.areaMm.top() * point;
    auto number = [](double v) { return QByteArray::number(v, 'f', 2); };

    // /Size is one more than the highest object number, hence the first free one: with 20, the new
    // objects are 20 to 23 and the new /Size is 24.
    const int first = int(trailer.getKey("/Size").getIntValue());
    const int signature = first, widget = first + 1, look = first + 2, font = first + 3;
    // Keeps the update off the document's last line. It counts in `start`, or every offset would
    // be one short.
    QByteArray base = "\n";
    const qsizetype start = size + base.size();
    Update update;
    // Must be the first object added: the searches for /Contents and /ByteRange further down take
    // the first match in the text, and the page's or form's copied entries could hold others.
    update.add(signature,
               "<< /Type /Sig /Filter /Adobe.PPKLite /SubFilter /ETSI.CAdES.detached /ByteRange [0 " +
                   QByteArray(kRangeWidth, '0') + ' ' + QByteArray(kRangeWidth, '0') + ' ' + QByteArray(kRangeWidth, '0') +
                   "] /Contents <" + QByteArray(2 * kSignatureCapacity, '0') + "> /M " + pdfDate(at) + " /Name " +
                   textString(identity.signer()) + " >>",
               start);
    update.add(widget,
               "<< /Type /Annot /Subtype /Widget /FT /Sig /F 132 /T (Assinatura) /V " + ref(signature) + " /P " +
                   ref(page.getObjGen()) + " /Rect [" + number(x1) + ' ' + number(y1) + ' ' + number(x2) + ' ' + number(y2) +
                   "] /AP << /N " + ref(look) + " >> >>",
               start);
    // Shown in local time, whereas /M holds the same moment in UTC.
    const QByteArray shown = appearance(identity.signer(), at.toLocalTime(), x2 - x1, y2 - y1);
    // The box has the size of the widget's rectangle, so the text is drawn unscaled.
    update.add(look,
               "<< /Type /XObject /Subtype /Form /BBox [0 0 " + number(x2 - x1) + ' ' + number(y2 - y1) +
                   "] /Resources << /Font << /F1 " + ref(font) + " >> >> /Length " + QByteArray::number(shown.size()) +
                   " >>\nstream\n" + shown + "endstream",
               start);
    update.add(font, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>", start);
    // Written again under its own number and generation: the newer entry takes the old one's place
    // and references to the page stay good.
    update.add(page.getObjGen(), dictionaryWith(page, {{"/Annots", arrayWith(page.getKey("/Annots"), ref(widget))}}), start);
    QPDFObjectHandle form = root.getKey("/AcroForm");
    // Without a form, or without fields in it, the list holds just the new widget.
    const QByteArray fields = arrayWith(form.isDictionary() ? form.getKey("/Fields") : QPDFObjectHandle::newNull(), ref(widget));
    update.add(root.getObjGen(),
               dictionaryWith(root, {{"/AcroForm", form.isDictionary()
                                                       ? dictionaryWith(form, {{"/Fields", fields}, {"/SigFlags", "3"}})
                                                       : "<< /Fields " + fields + " /SigFlags 3 >>"}}),
               start);
    // The table follows the last object, so its position is taken before the table is appended.
    const qsizetype xrefAt = start + update.text.size();
    // /Prev leads to the earlier table, where readers find the objects this update leaves alone.
    QMap<QByteArray, QByteArray> ends{{"/Size", QByteArray::number(font + 1)}, {"/Root", ref(root.getObjGen())},
                                      {"/Prev", QByteArray::number(previous)}};
    // The newest trailer is the one readers use, so these entries must be carried over.
    for (const char* kept : {"/Info", "/ID"})
        if (trailer.hasKey(kept)) ends[kept] = QByteArray::fromStdString(trailer.getKey(kept).unparse());
    QByteArray trailerText = "trailer\n<<";
    for (auto it = ends.begin(); it != ends.end(); ++it) trailerText += ' ' + it.key() + ' ' + it.value();
    update.text += update.xref() + trailerText + " >>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";

    // The hole is the hexadecimal string, its angle brackets included.
    const qsizetype holeStart = start + update.text.indexOf("/Contents <") + 10;
    // One past the closing bracket: a hole starting at 5000 ends at 5000 + 32768 + 2 = 37770, two
    // digits for each byte of capacity.
    const qsizetype holeEnd = holeStart + 2 * kSignatureCapacity + 2;
    const qsizetype total = start + update.text.size();
    const QByteArray ranges = QByteArray::number(holeStart).rightJustified(kRangeWidth, ' ') + ' ' +
                              QByteArray::number(holeEnd).rightJustified(kRangeWidth, ' ') + ' ' +
                              QByteArray::number(total - holeEnd).rightJustified(kRangeWidth, ' ');
    // Skips the 14 characters searched for, up to the first placeholder. The padded numbers are as
    // long as the zeros they replace, so nothing behind them moves.
    const qsizetype rangesAt = update.text.indexOf("/ByteRange [0 ") + 14;
    update.text.replace(rangesAt, ranges.size(), ranges);

    file.seek(size);
    // Flushed because cmsOver() measures and reads the file as it now stands.
    if (file.write(base + update.text) != base.size() + update.text.size() || !file.flush())
        fail(QStringLiteral("cannot write %1: %2").arg(fileName, file.errorString()));
    const QByteArray cms = cmsOver(file, holeStart, holeEnd, identity.keys()).toHex().toUpper();
    // Longer digits would overwrite the closing bracket and signed bytes after it. Shorter ones
    // leave zeros behind them, which the DER's own length excludes.
    if (cms.size() > 2 * kSignatureCapacity) fail(QStringLiteral("the signature is larger than the room left for it"));
    // One past the opening bracket, which stays.
    file.seek(holeStart + 1);
    if (file.write(cms) != cms.size() || !file.flush()) fail(QStringLiteral("cannot write %1: %2").arg(fileName, file.errorString()));
}
