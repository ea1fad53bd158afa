/*
 * Checks the last signature of a PDF held in memory and returns its signer's name. byteRange()
 * reads which bytes are claimed as signed; checkPdfSignature() first makes sure that only the
 * hexadecimal string is left out, then verifies the CMS over the rest. Each failure raises
 * SignatureInvalid with its reason.
 */
#include "platform/signature/SignatureCheck.h"

#include "platform/signature/OpenSslText.h"
#include "platform/signature/SigningKeys.h"

#include <QList>
#include <openssl/cms.h>
#include <openssl/err.h>

namespace {

[[noreturn]] void invalid(const QString& reason) { throw SignatureInvalid(reason.toStdString()); }

// The four numbers of the last /ByteRange.
QList<qint64> byteRange(const QByteArray& pdf) {
    // Updates are appended, so the last match belongs to the latest one.
    const qsizetype at = pdf.lastIndexOf("/ByteRange");
    if (at < 0) invalid(QStringLiteral("it holds no signature"));
    const qsizetype open = pdf.indexOf('[', at), close = pdf.indexOf(']', at);
    if (open < 0 || close < open) invalid(QStringLiteral("its signature's byte ranges cannot be read"));
    QList<qint64> numbers;
    // simplified() folds the blanks that pad the numbers, which would otherwise split into empty
    // words.
    for (const QByteArray& word : pdf.mid(open + 1, close - open - 1).simplified().split(' ')) {
        bool ok = false;
        numbers << word.toLongLong(&ok);
        if (!ok) invalid(QStringLiteral("its signature's byte ranges cannot be read"));
    }
    if (numbers.size() != 4) invalid(QStringLiteral("its signature's byte ranges cannot be read"));
    return numbers;
}

}  // namespace

CheckedSignature checkPdfSignature(const QByteArray& pdf) {
    const QList<qint64> range = byteRange(pdf);
    // For 0 5000 37770 1200 the file must be 38970 bytes long, with the brackets at 5000 and
    // 37769.
    const qint64 holeStart = range[1], holeEnd = range[2];
    // Only the signature itself may be left out: a range that skips other bytes signs less than the file.
    if (range[0] != 0 || holeStart <= 0 || holeEnd <= holeStart || range[3] < 0 || holeEnd + range[3] != pdf.size() ||
        pdf[holeStart] != '<' || pdf[holeEnd - 1] != '>')
        invalid(QStringLiteral("its signature's byte ranges do not cover the whole file but the signature"));
    // Leaves out the two brackets. Zeros padding the hole become trailing bytes, which the DER
    // parser does not read.
    const QByteArray der = QByteArray::fromHex(pdf.mid(holeStart + 1, holeEnd - holeStart - 2));
    ERR_clear_error();
    const auto* data = reinterpret_cast<const unsigned char*>(der.constData());
    std::unique_ptr<CMS_ContentInfo, decltype(&CMS_ContentInfo_free)> cms(d2i_CMS_ContentInfo(nullptr, &data, der.size()),
                                                                          CMS_ContentInfo_free);
    if (!cms) invalid(QStringLiteral("its signature is no CMS: %1").arg(openSslErrors()));
    const QByteArray signedBytes = pdf.left(holeStart) + pdf.mid(holeEnd);
    // The BIO reads signedBytes without copying it, so the array must outlive it.
    std::unique_ptr<BIO, decltype(&BIO_free)> content(BIO_new_mem_buf(signedBytes.constData(), int(signedBytes.size())), BIO_free);
    std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)> store(X509_STORE_new(), X509_STORE_free);
    // The flags leave the signer's certificate chain unchecked: success means that the bytes match
    // the certificate's key. CMS_BINARY keeps line ends untranslated, as when signing.
    if (CMS_verify(cms.get(), nullptr, store.get(), content.get(), nullptr, CMS_BINARY | CMS_NO_SIGNER_CERT_VERIFY) != 1)
        invalid(QStringLiteral("its signature does not match its bytes: %1").arg(openSslErrors()));
    STACK_OF(X509)* signers = CMS_get0_signers(cms.get());
    if (!signers || sk_X509_num(signers) != 1) {
        // Freed first, because invalid() throws.
        sk_X509_free(signers);
        invalid(QStringLiteral("its signature has no single signer"));
    }
    const QString signer = subjectName(sk_X509_value(signers, 0));
    // Frees the list only; the certificates belong to the CMS.
    sk_X509_free(signers);
    return {signer};
}
