#pragma once
// The signature of the ante-mortem document: when the deployment names a certificate
// (DeploymentSettings::signatureCertificate), the merged document is signed before it is shown,
// printed or archived, its appearance in the stamp's room of the front pages' last page. A
// document that should be signed and cannot be is never given out: the run fails with the reason.
#include "platform/signature/SigningIdentity.h"

#include <QString>
#include <future>

class AssinaturaDoDocumento {
public:
    // Starts reading the certificate the deployment names, if any, beside the run: opening it
    // (OpenSSL's start and the PKCS#12 file's key derivations) takes a few milliseconds.
    AssinaturaDoDocumento();

    bool pedida() const { return !certificado_.isEmpty(); }
    // Signs the document in place on its front pages' last page (from 0) and returns who signed.
    // Raises platform::Exception with the reason in the user's language: the certificate cannot
    // be read, its password is wrong, it has no private key, it is not valid now; or the document
    // cannot be signed.
    QString assinar(const QString& documento, int ultimaPaginaDaFrente);

private:
    QString certificado_;
    std::future<SigningIdentity> identidade_;
};
