// A SOCKS 5 proxy on the loopback address, through which the browser makes all its connections. The browser repeats
// a request's headers after a redirect, and does so before the request interceptor is asked. Only here can a login
// still be kept from the other host.
#pragma once

#include <QTcpServer>

#include <functional>

class QUrl;

class TBrowserGate : public QTcpServer
{
public:
    // The browser engine is told the port once, so the gate lasts as long as the application.
    static TBrowserGate& Instance();

    // Any other host gets only plain GET requests without a login; for anything else the connection is closed.
    // The login is the value of the Authorization header at hand, if there is one.
    std::function<bool(const QUrl& host, const QByteArray& login)> IsTrusted;

private:
    explicit TBrowserGate(QObject* parent);
};
