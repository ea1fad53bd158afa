/*
 * Reads the signing certificate on a second thread while the run goes on, then signs the finished
 * document with it. The constructor starts the load when a certificate is configured; assinar
 * waits for its result, signs the file and returns the signer. A refused certificate comes to
 * light at that wait and becomes a platform::Exception in the user's language. Call assinar at
 * most once per object, and only when pedida() is true: otherwise the future has no result to
 * give.
 */
#include "reports/antemortem/AnteMortemSignature.h"

#include "module/DeploymentSettings.h"
#include "platform/app/Exceptions.h"
#include "platform/app/Logging.h"
#include "platform/signature/PdfSigner.h"
#include "platform/system/CoreDumps.h"
#include "reports/antemortem/AnteMortemLayouts.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

// The context here must stay the one in the QT_TRANSLATE_NOOP marks below, or the marked texts are
// not found in the translations.
QString textoDaAssinatura(const char* t) { return QCoreApplication::translate("AnteMortemSignature", t); }

// Why the certificate cannot sign, with its detail where the user can act on it.
QString motivo(const SigningIdentity::Refused& recusa) {
    using Fault = SigningIdentity::Fault;
    switch (recusa.fault) {
    case Fault::Unreadable:
        return textoDaAssinatura(QT_TRANSLATE_NOOP("AnteMortemSignature", "o arquivo do certificado não pode ser lido (%1)")).arg(recusa.detail);
    case Fault::NotPkcs12:
        return textoDaAssinatura(QT_TRANSLATE_NOOP("AnteMortemSignature", "o arquivo não é um certificado PKCS#12 (%1)")).arg(recusa.detail);
    case Fault::WrongPassword:
        return textoDaAssinatura(QT_TRANSLATE_NOOP("AnteMortemSignature",
                                       "a senha do certificado (PLANT_SIGN_PASSWORD) está errada"));
    case Fault::NoPrivateKey:
        return textoDaAssinatura(QT_TRANSLATE_NOOP("AnteMortemSignature", "o arquivo não tem a chave privada do certificado"));
    case Fault::NotYetValid:
        return textoDaAssinatura(QT_TRANSLATE_NOOP("AnteMortemSignature", "o certificado só é válido a partir de %1")).arg(recusa.detail);
    case Fault::Expired:
        return textoDaAssinatura(QT_TRANSLATE_NOOP("AnteMortemSignature", "o certificado venceu em %1")).arg(recusa.detail);
    }
    // Reached only by a value outside the cases above; the switch has no default, so a compiler
    // can warn when a new Fault lacks its text.
    return {};
}

}  // namespace

AssinaturaDoDocumento::AssinaturaDoDocumento() : certificado_(DeploymentSettings::signatureCertificate()) {
    if (!pedida()) return;
    const QByteArray senha = qgetenv("PLANT_SIGN_PASSWORD");
    // Done before the thread starts, so it comes ahead of the reading of the private key.
    if (!senha.isEmpty()) platform::system::keepOutOfCoreDumps();
    // The path and password are captured by copy, so the thread never touches this object. A
    // Refused thrown in it is kept in the future and thrown again by get(). If the run ends
    // without signing, the future's destructor still waits for the thread.
    identidade_ = std::async(std::launch::async, [certificado = certificado_, senha] {
        QElapsedTimer tempo;
        tempo.start();
        SigningIdentity identidade = SigningIdentity::load(certificado, senha, QDateTime::currentDateTimeUtc());
        qCDebug(lcArchive) << "read the signing certificate in" << tempo.elapsed() << "ms";
        return identidade;
    });
}

QString AssinaturaDoDocumento::assinar(const QString& documento, int ultimaPaginaDaFrente) {
    SigningIdentity identidade;
    try {
        identidade = identidade_.get();
    } catch (const SigningIdentity::Refused& recusa) {
        // Both values go in through one arg call, so a "%2" inside the certificate's path is not
        // taken for the reason's place.
        throw platform::Exception(
            textoDaAssinatura(QT_TRANSLATE_NOOP("AnteMortemSignature",
                                                "O documento não pode ser assinado com o certificado %1: %2. O documento não foi "
                                                "gerado. Por favor, contacte o Setor de T.I."))
                .arg(certificado_, motivo(recusa)));
    }
    QElapsedTimer tempo;
    tempo.start();
    try {
        signPdf(documento, {ultimaPaginaDaFrente, anteMortemSignatureAreaMm()}, identidade, QDateTime::currentDateTime());
    } catch (const SigningFailed& e) {
        throw platform::Exception(textoDaAssinatura(QT_TRANSLATE_NOOP("AnteMortemSignature",
                                                          "O documento não pode ser assinado: %1. O documento não foi "
                                                          "gerado. Por favor, contacte o Setor de T.I."))
                                      .arg(QString::fromUtf8(e.what())));
    }
    qCDebug(lcArchive) << "signed the document in" << tempo.elapsed() << "ms";
    return identidade.signer();
}
