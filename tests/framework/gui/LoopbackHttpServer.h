// A small HTTP server on the loopback address for the update-check tests: it answers each path
// with the response set for it (404 for others), records every request and can stay silent or
// stop in the middle of a body. It runs in the test's thread, served whenever events are processed.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

namespace TestSupport {

class LoopbackHttpServer {
public:
    struct Response {
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        bool silent = false;      // accept the connection and never answer
        qsizetype sendOnly = -1;  // send only this many bytes of the body, then keep the connection open
    };

    LoopbackHttpServer();

    void Route(const QString& path, const Response& response);
    void Route(const QString& path, const QByteArray& body) { Route(path, Response{200, body, {}}); }
    // "http://127.0.0.1:<port>" + path.
    QString Url(const QString& path = QString()) const;
    // "METHOD /path" of every request, in order.
    const QStringList& Requests() const { return requests_; }

    // An address on the loopback where nothing listens.
    static QString RefusingUrl();

private:
    void Serve(QTcpSocket* socket);

    QTcpServer server_;
    QMap<QString, Response> routes_;
    QStringList requests_;
};

} // namespace TestSupport
