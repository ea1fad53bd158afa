#pragma once
// A CA and its signers' PKCS#12 files, made with openssl in a test's folder at test time (no key
// is kept in the repository).
#include <QString>
#include <QStringList>

struct ToolRun {
    int exitCode;
    QString output;  // standard output and error
};

// Runs a program to its end.
ToolRun tool(const QString& program, const QStringList& arguments);

class TestCertificates {
public:
    static constexpr char kSigner[] = "José da Silva Conceição";
    static constexpr char kPassword[] = "senha de teste";

    // Makes the CA ("ca.pem") and the signer's key in `folder`; failures are test failures.
    explicit TestCertificates(const QString& folder);

    QString file(const QString& name) const { return folder_ + u'/' + name; }
    // The signer's certificate, issued by the CA for `days` (negative: expired since), in a
    // PKCS#12 file protected by kPassword, with its key or without it.
    QString signer(const QString& name, int days, bool withKey = true) const;
    // The signer's certificate valid only from a year on (issued by `openssl ca`, which sets the
    // start), in a PKCS#12 file with its key.
    QString futureSigner(const QString& name) const;

private:
    void openssl(const QStringList& arguments) const;
    QString exported(const QString& name, bool withKey) const;

    QString folder_;
};
