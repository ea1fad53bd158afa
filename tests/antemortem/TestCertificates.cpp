/*
 * Makes throwaway signing certificates by running the openssl program. The constructor must
 * succeed first: it leaves the CA's key and certificate and one signing request in the folder, and
 * the issuing methods read them from there. Each issued certificate is then packed into a PKCS#12
 * file whose path is returned. A failing command is recorded as a test failure, but later steps
 * still run.
 */
#include "tests/antemortem/TestCertificates.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

ToolRun tool(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
    // A crash gives -1, so openssl(), which expects 0, reports it too.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

TestCertificates::TestCertificates(const QString& folder) : folder_(folder) {
    openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", file("ca.key"), "-out", file("ca.pem"), "-days", "30",
             "-subj", "/CN=Autoridade de Teste", "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
             "keyUsage=critical,keyCertSign,cRLSign"});
    // One key and request serve all the signer's certificates. The name has accents, so -utf8 is
    // needed for openssl to read it correctly.
    openssl({"req", "-utf8", "-newkey", "rsa:2048", "-nodes", "-keyout", file("signer.key"), "-out", file("signer.csr"), "-subj",
             QStringLiteral("/CN=%1/O=Frigorífico de Teste").arg(QString::fromUtf8(kSigner))});
}

QString TestCertificates::signer(const QString& name, int days, bool withKey) const {
    openssl({"x509", "-req", "-in", file("signer.csr"), "-CA", file("ca.pem"), "-CAkey", file("ca.key"), "-CAcreateserial", "-out",
             file(name + ".pem"), "-days", QString::number(days)});
    return exported(name, withKey);
}

QString TestCertificates::futureSigner(const QString& name) const {
    // Opening for writing empties the index, so a repeated call is not refused for a subject
    // already issued.
    QFile(file("index.txt")).open(QIODevice::WriteOnly);
    QFile serial(file("serial"));
    EXPECT_TRUE(serial.open(QIODevice::WriteOnly));
    serial.write("01\n");
    serial.close();
    QFile config(file("ca.cnf"));
    EXPECT_TRUE(config.open(QIODevice::WriteOnly));
    // The policy lists organizationName because openssl ca drops subject fields that the policy
    // does not name.
    config.write(QStringLiteral("[ca]\ndefault_ca = test\n[test]\ndatabase = %1\nnew_certs_dir = %2\nserial = %3\n"
                                "default_md = sha256\npolicy = any\nutf8 = yes\n[any]\ncommonName = supplied\n"
                                "organizationName = optional\n")
                     .arg(file("index.txt"), folder_, file("serial"))
                     .toUtf8());
    config.close();
    // The times are in UTC to agree with the literal Z: 5 March 2030, 14:07:09 becomes
    // 20300305140709Z.
    const QDateTime start = QDateTime::currentDateTimeUtc().addYears(1);
    openssl({"ca", "-batch", "-config", file("ca.cnf"), "-keyfile", file("ca.key"), "-cert", file("ca.pem"), "-in",
             file("signer.csr"), "-out", file(name + ".pem"), "-startdate",
             start.toString(QStringLiteral("yyyyMMddHHmmss'Z'")), "-enddate",
             start.addYears(1).toString(QStringLiteral("yyyyMMddHHmmss'Z'"))});
    return exported(name, true);
}

QString TestCertificates::exported(const QString& name, bool withKey) const {
    QStringList arguments{"pkcs12", "-export", "-in", file(name + ".pem"), "-certfile", file("ca.pem"), "-out", file(name + ".p12"),
                          "-passout", QStringLiteral("pass:") + kPassword};
    // Without -nokeys, openssl would look for a private key in the certificate's file and fail.
    arguments << (withKey ? QStringList{"-inkey", file("signer.key")} : QStringList{"-nokeys"});
    openssl(arguments);
    return file(name + ".p12");
}

void TestCertificates::openssl(const QStringList& arguments) const {
    const ToolRun r = tool("openssl", arguments);
    EXPECT_EQ(r.exitCode, 0) << arguments.join(' ').toStdString() << ": " << r.output.toStdString();
}
