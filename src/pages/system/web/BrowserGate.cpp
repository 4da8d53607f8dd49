#include "pages/system/web/BrowserGate.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <limits>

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

// The values of every field of that name in a request's head.
QByteArrayList FieldValues(const QByteArray& head, const QByteArray& lowerCaseName)
{
    QByteArrayList values;
    for (const QByteArray& line : head.split('\n'))
        if (line.toLower().startsWith(lowerCaseName + ':'))
            values << line.mid(lowerCaseName.size() + 1).trimmed();
    return values;
}

// What the head of a request says about the bytes that follow it.
struct THead
{
    explicit THead(const QByteArray& head)
        : Method(head.left(head.indexOf(' '))),
          Logins(FieldValues(head, "authorization")),
          IsChunked(FieldValues(head, "transfer-encoding").join(',').toLower().contains("chunked")),
          IsUpgrade(!FieldValues(head, "upgrade").isEmpty())
    {
        // Two lengths, or a length beside chunks, could make the gate and the device see different requests.
        const QByteArrayList lengths = FieldValues(head, "content-length");
        bool isNumber = true;
        BodySize = lengths.isEmpty() ? 0 : lengths.front().toLongLong(&isNumber);
        IsWellFormed = isNumber && lengths.size() <= 1 && BodySize >= 0 && !(IsChunked && !lengths.isEmpty());
    }

    QByteArray Method;
    QByteArrayList Logins;
    qint64 BodySize = 0;
    bool IsChunked;
    bool IsUpgrade;
    bool IsWellFormed = false;
};

// One connection of the browser. It deletes itself when the browser's side is closed.
class TTunnel final : public QObject
{
public:
    TTunnel(TBrowserGate& gate, QTcpSocket& browser) : QObject(&gate), m_Gate(gate), m_Browser(browser)
    {
        browser.setParent(this);
        m_Remote.setProxy(QNetworkProxy::NoProxy);
        connect(&browser, &QTcpSocket::readyRead, this, [this] { (this->*m_Step)(); });
        connect(&browser, &QTcpSocket::disconnected, this, [this] {
            m_Remote.flush();
            deleteLater();
        });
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

    // Each request is judged by its whole head, however the network cuts it; its body goes along with it. Trust is
    // asked anew for each, since the browser keeps connections to a device that it no longer shows.
    void Forward()
    {
        while (m_Browser.bytesAvailable() > 0)
        {
            if (m_IsOpaque)
                m_Remote.write(m_Browser.readAll());
            else if (m_BodyLeft > 0)
            {
                const QByteArray part = m_Browser.read(m_BodyLeft);
                m_BodyLeft -= part.size();
                m_Remote.write(part);
            }
            else if (!(m_IsChunked ? PassChunkHead() : PassHead()))
                return;
        }
    }

    bool PassHead()
    {
        const QByteArray at = m_Browser.peek(LongestHead);
        // Such as a TLS handshake, in which no login can be seen.
        if (!std::isalpha(static_cast<unsigned char>(at.front())))
        {
            m_IsOpaque = IsTrusted({});
            return m_IsOpaque || Refuse();
        }
        const qsizetype end = at.indexOf("\r\n\r\n");
        if (end < 0)
            return at.size() < LongestHead ? false : Refuse();

        const THead head(at.left(end));
        const bool isTrusted =
            std::ranges::all_of(head.Logins, [this](const QByteArray& login) { return IsTrusted(login); }) &&
            (!head.Logins.isEmpty() || IsTrusted({}));
        const bool isPlainGet = head.Method == "GET" && head.Logins.isEmpty() && head.BodySize == 0 && !head.IsChunked;
        if (!head.IsWellFormed || !(isTrusted || isPlainGet))
            return Refuse();
        m_Remote.write(m_Browser.read(end + 4));
        m_BodyLeft = head.BodySize;
        m_IsChunked = head.IsChunked;
        m_IsOpaque = isTrusted && head.IsUpgrade;
        return true;
    }

    // A chunk's size in hexadecimal, and after the last one, of size 0, perhaps some fields and an empty line.
    bool PassChunkHead()
    {
        constexpr qint64 LongestLine = 1024;
        const QByteArray at = m_Browser.peek(LongestHead);
        const qsizetype lineEnd = at.indexOf("\r\n");
        if (lineEnd < 0)
            return at.size() < LongestLine ? false : Refuse();
        bool isNumber = false;
        const qint64 size = at.left(lineEnd).split(';').front().trimmed().toLongLong(&isNumber, 16);
        if (!isNumber || size < 0 || size > std::numeric_limits<qint64>::max() - 2)
            return Refuse();
        if (size > 0)
        {
            m_Remote.write(m_Browser.read(lineEnd + 2));
            m_BodyLeft = size + 2;
            return true;
        }
        const qsizetype end = at.indexOf("\r\n\r\n");
        if (end < 0)
            return at.size() < LongestHead ? false : Refuse();
        m_Remote.write(m_Browser.read(end + 4));
        m_IsChunked = false;
        return true;
    }

    bool IsTrusted(const QByteArray& login) const { return m_Gate.IsTrusted && m_Gate.IsTrusted(m_Target, login); }

    // What was let through before still reaches the device: the tunnel and its socket go with the browser's side.
    bool Refuse()
    {
        m_Remote.flush();
        m_Browser.abort();
        return false;
    }

    TBrowserGate& m_Gate;
    QTcpSocket& m_Browser;
    QTcpSocket m_Remote;
    QUrl m_Target;
    qint64 m_BodyLeft = 0; // of the request that was let through last
    bool m_IsChunked = false;
    bool m_IsOpaque = false; // a protocol other than HTTP follows, which the gate cannot read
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
