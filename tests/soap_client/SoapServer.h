#pragma once
// The tests' SOAP service on 127.0.0.1 (soap_server.py under Debian's python3): its answers are
// written by hand, not by the runtime under test. Started by the constructor, stopped by the
// destructor; it ends by itself after two minutes at the latest.
#include <QJsonObject>
#include <QProcess>
#include <QString>

class SoapServer {
public:
    // With a certificate and key (PEM files) it serves TLS.
    explicit SoapServer(const QString& certFile = {}, const QString& keyFile = {});
    ~SoapServer();

    QString url(const QString& path) const;
    // The next request the server received (method, path, headers, body, client_port); empty
    // when none arrives within ten seconds.
    QJsonObject nextRequest();

private:
    QProcess process_;
    QString base_;
};

// An address on 127.0.0.1 where nothing listens.
QString closedPortUrl();
