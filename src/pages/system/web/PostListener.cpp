#include "pages/system/web/PostListener.h"

#include <QNetworkProxy>
#include <QTcpSocket>
#include <QUuid>

namespace
{

constexpr qint64 LongestHead = 64 * 1024;

void Answer(QTcpSocket& socket, const QByteArray& statusAndHeaders)
{
    socket.write("HTTP/1.1 " + statusAndHeaders + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    socket.disconnectFromHost();
}

QByteArray HeaderValue(const QList<QByteArray>& lines, const QByteArray& lowerCaseName)
{
    for (const QByteArray& line : lines)
        if (line.toLower().startsWith(lowerCaseName + ':'))
            return line.mid(lowerCaseName.size() + 1).trimmed();
    return {};
}

} // namespace

struct TPostListener::TRequest
{
    std::optional<qint64> BodySize; // known once the head is read
    std::optional<TFormPost> Post;
    int Discards = 0;
};

TPostListener::TPostListener()
{
    m_Server.setProxy(QNetworkProxy::NoProxy);
    m_Server.listen(QHostAddress::LocalHost);
    QObject::connect(&m_Server, &QTcpServer::newConnection, [this] { Accept(); });
}

std::optional<QUrl> TPostListener::IssueTicket(std::optional<TFormPost> post)
{
    if (!m_Server.isListening())
        return std::nullopt;
    const QByteArray path = '/' + QUuid::createUuid().toByteArray(QUuid::Id128);
    m_Tickets[path] = std::move(post);
    return QUrl("http://127.0.0.1:" + QString::number(m_Server.serverPort()) + path);
}

void TPostListener::DiscardExpected()
{
    ++m_Discards;
    for (auto& [path, post] : m_Tickets)
        post.reset();
}

bool TPostListener::Owns(const QUrl& url) const
{
    return url.host() == "127.0.0.1" && url.port() == m_Server.serverPort();
}

void TPostListener::Accept()
{
    while (QTcpSocket* socket = m_Server.nextPendingConnection())
    {
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead,
                         [this, socket, request = TRequest()]() mutable { Read(*socket, request); });
    }
}

void TPostListener::Read(QTcpSocket& socket, TRequest& request)
{
    if ((!request.BodySize && !ReadHead(socket, request)) || socket.bytesAvailable() < *request.BodySize)
        return;

    std::optional<TFormPost> post = std::exchange(request.Post, {});
    if (!post || request.Discards != m_Discards)
        return Answer(socket, "204 No Content");
    if (request.BodySize == 0)
    {
        OnSentBack(post->Url);
        return Answer(socket, "307 Temporary Redirect\r\nLocation: " + post->Url.toEncoded());
    }
    post->Body = socket.read(*request.BodySize);
    Answer(socket, "204 No Content");
    OnPost(*post);
}

// False while the head is incomplete, and for a request without a ticket.
bool TPostListener::ReadHead(QTcpSocket& socket, TRequest& request)
{
    const qsizetype end = socket.peek(LongestHead).indexOf("\r\n\r\n");
    if (end < 0)
    {
        if (socket.bytesAvailable() >= LongestHead)
            socket.abort();
        return false;
    }

    const QList<QByteArray> lines = socket.read(end + 4).split('\n');
    const QList<QByteArray> words = lines.first().split(' ');
    auto ticket = m_Tickets.extract(words.value(1));
    if (!ticket || words.first() != "POST")
    {
        Answer(socket, "403 Forbidden");
        return false;
    }
    request = {HeaderValue(lines, "content-length").toUInt(), std::move(ticket.mapped()), m_Discards};
    if (request.Post)
        request.Post->ContentType = HeaderValue(lines, "content-type");
    return true;
}
