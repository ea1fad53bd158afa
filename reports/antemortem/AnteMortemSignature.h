#pragma once
// The signature of the ante-mortem document: when the deployment names a certificate
// (DeploymentSettings::signatureCertificate), the merged document is signed before it is shown,
// printed or archived, its appearance in the stamp's room of the front pages' last page. A
// document that should be signed and cannot be is never given out: the run fails with the reason.
#include "platform/signature/SigningIdentity.h"

#include <QString>
#include <optional>

// The identity the deployment signs with, checked now (readable, the password right, a private
// key, valid today); none when no certificate is named. Raises platform::Exception with the
// reason in the user's language.
std::optional<SigningIdentity> IdentidadeDeAssinatura();

// Signs the document in place on its front pages' last page (from 0) and returns who signed.
// Raises platform::Exception with the reason in the user's language.
QString AssinarAnteMortem(const QString& documento, int ultimaPaginaDaFrente, const SigningIdentity& identidade);
