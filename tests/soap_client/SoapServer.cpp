/*
 * Runs the Python test service as a child process and listens to its standard output. The first
 * line gives the port, and each later line is one request as JSON, so the constructor has to
 * consume the port line before nextRequest can hand out requests in order.
 */
#include "SoapServer.h"

#include <QJsonDocument>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace {

constexpr int kWaitMs = 10'000;

}  // namespace

SoapServer::SoapServer(const QString& certFile, const QString& keyFile) {
    QStringList args{QStringLiteral(SOAP_SERVER_SCRIPT)};
    if (!certFile.isEmpty()) args << QStringLiteral("--cert") << certFile << QStringLiteral("--key") << keyFile;
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral("/usr/bin/python3"), args);
    if (!process_.waitForStarted(kWaitMs)) ADD_FAILURE() << "the test server did not start";
    // Data may arrive in pieces, so the loop waits until a whole line is there or kWaitMs pass
    // without new output.
    while (!process_.canReadLine() && process_.waitForReadyRead(kWaitMs)) {
    }
    const QByteArray line = process_.readLine().trimmed();
    if (!line.startsWith("PORT ")) ADD_FAILURE() << "the test server did not say its port: " << line.toStdString();
    // Drops the five characters of "PORT ", so "PORT 8080" leaves 8080.
    base_ = QStringLiteral("%1://127.0.0.1:%2").arg(certFile.isEmpty() ? "http" : "https", QString::fromLatin1(line.mid(5)));
}

SoapServer::~SoapServer() {
    process_.kill();
    process_.waitForFinished(kWaitMs);
}

QString SoapServer::url(const QString& path) const { return base_ + path; }

QJsonObject SoapServer::nextRequest() {
    while (!process_.canReadLine() && process_.waitForReadyRead(kWaitMs)) {
    }
    // After a timeout the line is empty, which parses to a null document and so to an empty
    // object.
    return QJsonDocument::fromJson(process_.readLine()).object();
}

QString closedPortUrl() {
    QTcpServer probe;
    // Without a port argument the system picks a free one, which is released again before its
    // number is used.
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1/cargas").arg(port);
}
