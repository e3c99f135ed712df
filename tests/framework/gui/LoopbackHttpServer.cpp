/*
 * Each accepted socket gets its own readyRead handler, and Serve builds the request up in that
 * socket's properties, so no per-connection table is kept. A route's reply goes out once the
 * request header is complete.
 */
#include "tests/framework/gui/LoopbackHttpServer.h"

#include <QTcpSocket>

#include <gtest/gtest.h>

namespace TestSupport {

LoopbackHttpServer::LoopbackHttpServer()
{
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            // Parenting to the server makes the socket live as long as the server and be deleted
            // with it.
            socket->setParent(&server_);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Serve(socket); });
        }
    });
}

void LoopbackHttpServer::Route(const QString& path, const Response& response)
{
    routes_[path] = response;
}

QString LoopbackHttpServer::Url(const QString& path) const
{
    return QString("http://127.0.0.1:%1").arg(server_.serverPort()) + path;
}

QString LoopbackHttpServer::RefusingUrl()
{
    // Binding a port chosen by the system and then closing it gives a loopback port with no
    // listener.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const quint16 port = closed.serverPort();
    closed.close();
    return QString("http://127.0.0.1:%1/").arg(port);
}

void LoopbackHttpServer::Serve(QTcpSocket* socket)
{
    // Bytes from earlier readyRead signals are kept in the socket's "request" property, and the
    // reply waits for the blank line that ends the header. The "answered" flag stops a later chunk
    // from replying again.
    const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (socket->property("answered").toBool() || !request.contains("\r\n\r\n"))
        return;
    socket->setProperty("answered", true);
    const QList<QByteArray> requestLine = request.left(request.indexOf("\r\n")).split(' ');
    const QString method = QString::fromLatin1(requestLine.value(0));
    const QString path = QString::fromLatin1(requestLine.value(1));
    requests_ << method + " " + path;

    const Response response = routes_.value(path, Response{404, "Not found", {}});
    if (response.silent)
        return;
    // Content-Length is always the full body size, so with sendOnly the client sees a cut-off body
    // on a connection that is left open.
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(response.status) + " Status\r\n";
    reply += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    for (const auto& [name, value] : response.headers)
        reply += name + ": " + value + "\r\n";
    reply += "Connection: close\r\n\r\n";
    if (method != "HEAD")
        reply += response.sendOnly >= 0 ? response.body.left(response.sendOnly) : response.body;
    socket->write(reply);
    if (response.sendOnly < 0)
        socket->disconnectFromHost();
}

} // namespace TestSupport
