#include "pages/system/web/BrowserGate.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QUrl>

namespace
{

constexpr char SocksVersion = 5;
constexpr char NoAuthentication = 0;
constexpr char Succeeded = 0;
constexpr char Ipv4Address = 1;
constexpr qint64 LongestHead = 64 * 1024;

QByteArray ReadCountedBytes(QDataStream& in)
{
    quint8 count = 0;
    in >> count;
    QByteArray bytes(count, 0);
    in.readRawData(bytes.data(), count);
    return bytes;
}

QByteArray LoginOf(const QByteArray& request)
{
    const QByteArray field = "\r\nauthorization:";
    const qsizetype at = request.toLower().indexOf(field);
    return at < 0 ? QByteArray() : request.mid(at + field.size()).split('\r').front().trimmed();
}

// One connection of the browser. It deletes itself when the browser's side is closed.
class TTunnel final : public QObject
{
public:
    TTunnel(TBrowserGate& gate, QTcpSocket& browser) : QObject(&gate), m_Gate(gate), m_Browser(browser)
    {
        browser.setParent(this);
        m_Remote.setProxy(QNetworkProxy::NoProxy);
        connect(&browser, &QTcpSocket::readyRead, this, [this] { (this->*m_Step)(); });
        connect(&browser, &QTcpSocket::disconnected, this, &QObject::deleteLater);
        connect(&m_Remote, &QTcpSocket::connected, this, &TTunnel::EventOnConnect);
        connect(&m_Remote, &QTcpSocket::readyRead, this, [this] { m_Browser.write(m_Remote.readAll()); });
        connect(&m_Remote, &QTcpSocket::errorOccurred, this, [this] { m_Browser.disconnectFromHost(); });
    }

    ~TTunnel() override { m_Remote.disconnect(this); }

private:
    void ReadGreeting()
    {
        QDataStream in(&m_Browser);
        in.startTransaction();
        in.skipRawData(1);    // version
        ReadCountedBytes(in); // the ways to authenticate
        if (!in.commitTransaction())
            return;
        m_Browser.write(QByteArray().append(SocksVersion).append(NoAuthentication));
        m_Step = &TTunnel::ReadTarget;
    }

    void ReadTarget()
    {
        QDataStream in(&m_Browser);
        in.startTransaction();
        in.skipRawData(4); // the browser always asks to connect, and gives even an address as a name
        const QString host = ReadCountedBytes(in);
        quint16 port = 0;
        in >> port;
        if (!in.commitTransaction())
            return;
        m_Target.setHost(host);
        m_Target.setPort(port);
        m_Step = &TTunnel::Forward;
        m_Remote.connectToHost(host, port);
    }

    void EventOnConnect()
    {
        for (QTcpSocket* socket : {&m_Browser, &m_Remote})
            socket->setSocketOption(QAbstractSocket::LowDelayOption, true);
        constexpr int AddressAndPortSize = 6;
        m_Browser.write(QByteArray()
                            .append(SocksVersion)
                            .append(Succeeded)
                            .append('\0')
                            .append(Ipv4Address)
                            .append(AddressAndPortSize, 0));
    }

    // Trust is asked anew each time, since the browser keeps connections to a device that it no longer shows.
    void Forward()
    {
        const QByteArray request = m_Browser.peek(LongestHead);
        if (m_Gate.IsTrusted && m_Gate.IsTrusted(m_Target, LoginOf(request)))
        {
            m_Remote.write(m_Browser.readAll());
            return;
        }
        if (!QByteArray("GET ").startsWith(request.left(4)) || !LoginOf(request).isEmpty() ||
            request.size() == LongestHead)
            m_Browser.abort();
        else if (request.endsWith("\r\n\r\n"))
            m_Remote.write(m_Browser.read(request.size()));
    }

    TBrowserGate& m_Gate;
    QTcpSocket& m_Browser;
    QTcpSocket m_Remote;
    QUrl m_Target;
    void (TTunnel::*m_Step)() = &TTunnel::ReadGreeting;
};

} // namespace

TBrowserGate& TBrowserGate::Instance()
{
    static auto* gate = new TBrowserGate(QCoreApplication::instance());
    return *gate;
}

TBrowserGate::TBrowserGate(QObject* parent) : QTcpServer(parent)
{
    setProxy(QNetworkProxy::NoProxy);
    listen(QHostAddress::LocalHost);
    connect(this, &QTcpServer::newConnection, [this] {
        while (QTcpSocket* browser = nextPendingConnection())
            new TTunnel(*this, *browser);
    });
}
