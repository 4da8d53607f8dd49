// The gate as the network hands it a browser's bytes: in pieces as small as one byte, several requests on one
// connection, bodies that read like requests. Only what a trusted head allows reaches the device.
#include "pages/system/web/BrowserGate.h"

#include "uisupport/Operator.h"

#include <QNetworkProxy>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace
{

const QByteArray OwnLogin = "Basic b3duOmxvZ2lu", EarlierLogin = "Basic ZWFybGllcjpsb2dpbg==";

// The device shown now: it keeps every byte that reaches it.
class TDeviceSide
{
public:
    TDeviceSide()
    {
        m_Server.setProxy(QNetworkProxy::NoProxy);
        m_Server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_Server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = m_Server.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { Received += socket->readAll(); });
        });
    }

    uint16_t Port() const { return m_Server.serverPort(); }

    QByteArray Received;

private:
    QTcpServer m_Server;
};

class BrowserGate : public testing::Test
{
protected:
    BrowserGate()
    {
        TBrowserGate::Instance().IsTrusted = [](const QUrl&, const QByteArray& login) { return login != EarlierLogin; };
    }

    ~BrowserGate() override { TBrowserGate::Instance().IsTrusted = {}; }

    // Sends the bytes through the gate to the device, each piece by itself; the end of the pieces is marked by "|".
    // Returns whether the gate still holds the connection open.
    bool Send(const QByteArray& pieces, bool byteByByte)
    {
        QTcpSocket browser;
        browser.setProxy(QNetworkProxy::NoProxy);
        browser.connectToHost(QHostAddress::LocalHost, TBrowserGate::Instance().serverPort());
        const auto answered = [&](qint64 size) {
            return Operator::WaitFor([&] { return browser.bytesAvailable() >= size; }, 5s) && browser.read(size).size();
        };
        browser.write(QByteArray::fromHex("050100"));
        EXPECT_TRUE(answered(2));
        browser.write(QByteArray::fromHex("05010003093132372e302e302e31") + char(Device.Port() >> 8) +
                      char(Device.Port() & 0xFF));
        EXPECT_TRUE(answered(10));

        QByteArrayList parts;
        for (const QByteArray& piece : pieces.split('|'))
            if (!byteByByte)
                parts << piece;
            else
                for (const char byte : piece)
                    parts << QByteArray(1, byte);
        for (const QByteArray& part : parts)
        {
            browser.write(part);
            browser.flush();
            // Long enough for the gate to take the piece by itself.
            (void)Operator::WaitFor([] { return false; }, 1ms);
        }
        (void)Operator::WaitFor([&] { return browser.state() == QAbstractSocket::UnconnectedState; }, 200ms);
        return browser.state() == QAbstractSocket::ConnectedState;
    }

    TDeviceSide Device;
};

const QByteArray OwnGet = "GET /a.htm HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: " + OwnLogin + "\r\n\r\n";
const QByteArray EarlierGet = "GET /b.htm HTTP/1.1\r\nAuthorization: " + EarlierLogin + "\r\n\r\n";
const QByteArray PlainGet = "GET /c.htm HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

} // namespace

TEST_F(BrowserGate, LetsThroughWhatATrustedHeadAnnouncesAndNothingAfterADistrustedOne)
{
    const QByteArray post = "POST /a.cgi HTTP/1.1\r\nAuthorization: " + OwnLogin +
                            "\r\nContent-Length: " + QByteArray::number(EarlierGet.size()) + "\r\n\r\n" + EarlierGet;
    const QByteArray chunked = "POST /b.cgi HTTP/1.1\r\nAuthorization: " + OwnLogin +
                               "\r\nTransfer-Encoding: chunked\r\n\r\n" + QByteArray::number(EarlierGet.size(), 16) +
                               "\r\n" + EarlierGet + "\r\n4;name=value\r\nabcd\r\n0\r\nX-Trailer: 1\r\n\r\n";
    const struct
    {
        QByteArray Sent;
        QByteArray Received;
        bool IsOpen;
    } cases[] = {
        {OwnGet, OwnGet, true},
        {PlainGet, PlainGet, true},
        {EarlierGet, "", false},
        {OwnGet + "|" + EarlierGet + "|" + OwnGet, OwnGet, false},
        {OwnGet + PlainGet + EarlierGet, OwnGet + PlainGet, false},
        // A body goes along with its head, however much it reads like a request.
        {post + "|" + OwnGet, post + OwnGet, true},
        {post + EarlierGet, post, false},
        {chunked + OwnGet, chunked + OwnGet, true},
        {chunked + EarlierGet, chunked, false},
        // Where the gate and the device could disagree on where a body ends.
        {"POST /a.cgi HTTP/1.1\r\nContent-Length: 4\r\nContent-Length: 40\r\n\r\n", "", false},
        {"POST /a.cgi HTTP/1.1\r\nContent-Length: 4\r\nTransfer-Encoding: chunked\r\n\r\n", "", false},
        {"POST /a.cgi HTTP/1.1\r\nContent-Length: -4\r\n\r\n", "", false},
        {"POST /a.cgi HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n",
         "POST /a.cgi HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", false},
    };
    for (const bool byteByByte : {false, true})
        for (const auto& [sent, received, isOpen] : cases)
        {
            SCOPED_TRACE((byteByByte ? "byte by byte: " : "in pieces: ") + sent.toStdString());
            Device.Received.clear();
            EXPECT_EQ(Send(sent, byteByByte), isOpen);
            EXPECT_TRUE(Operator::WaitFor([&] { return Device.Received.size() >= received.size(); }, 5s));
            (void)Operator::WaitFor([] { return false; }, 20ms);
            EXPECT_EQ(Device.Received.toStdString(), received.toStdString());
        }
}

// A head that never ends is refused once it could no longer be a browser's.
TEST_F(BrowserGate, RefusesAHeadWithoutAnEnd)
{
    EXPECT_TRUE(Send("GET /a.htm HTTP/1.1\r\nX-Long: " + QByteArray(1000, 'x'), false));
    EXPECT_FALSE(Send("GET /a.htm HTTP/1.1\r\nX-Long: " + QByteArray(70'000, 'x'), false));
    EXPECT_TRUE(Device.Received.isEmpty());
}
