#include "tests/antemortem/TestCertificates.h"

#include <QProcess>
#include <gtest/gtest.h>

ToolRun tool(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

TestCertificates::TestCertificates(const QString& folder) : folder_(folder) {
    openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", file("ca.key"), "-out", file("ca.pem"), "-days", "30",
             "-subj", "/CN=Autoridade de Teste", "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
             "keyUsage=critical,keyCertSign,cRLSign"});
    openssl({"req", "-utf8", "-newkey", "rsa:2048", "-nodes", "-keyout", file("signer.key"), "-out", file("signer.csr"), "-subj",
             QStringLiteral("/CN=%1/O=Frigorífico de Teste").arg(QString::fromUtf8(kSigner))});
}

QString TestCertificates::signer(const QString& name, int days, bool withKey) const {
    openssl({"x509", "-req", "-in", file("signer.csr"), "-CA", file("ca.pem"), "-CAkey", file("ca.key"), "-CAcreateserial", "-out",
             file(name + ".pem"), "-days", QString::number(days)});
    QStringList exported{"pkcs12", "-export", "-in", file(name + ".pem"), "-certfile", file("ca.pem"), "-out", file(name + ".p12"),
                         "-passout", QStringLiteral("pass:") + kPassword};
    exported << (withKey ? QStringList{"-inkey", file("signer.key")} : QStringList{"-nokeys"});
    openssl(exported);
    return file(name + ".p12");
}

void TestCertificates::openssl(const QStringList& arguments) const {
    const ToolRun r = tool("openssl", arguments);
    EXPECT_EQ(r.exitCode, 0) << arguments.join(' ').toStdString() << ": " << r.output.toStdString();
}
