#include "pages/system/web/PostExchange.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>

namespace
{

constexpr int MostRedirects = 10;

// Qt sends a request again when the connection breaks, if it can rewind the body. A device that hangs up to reboot
// or to write its flash must not get the same post a second time.
class TOneWayBody final : public QIODevice
{
public:
    explicit TOneWayBody(QByteArray bytes) : m_Bytes(std::move(bytes)) { open(ReadOnly | Unbuffered); }

    qint64 size() const override { return m_Bytes.size(); }
    bool reset() override { return pos() == 0; }

private:
    qint64 readData(char* data, qint64 limit) override
    {
        const qint64 count = std::min(limit, size() - pos());
        std::copy_n(m_Bytes.constData() + pos(), count, data);
        return count;
    }

    qint64 writeData(const char*, qint64) override { return -1; }

    const QByteArray m_Bytes;
};

// Empty for an answer that a browser would show rather than save.
QString FileNameOf(const QNetworkReply& reply)
{
    static const QRegularExpression fileType("^application/(?!json|xhtml|(x-)?javascript)");
    static const QRegularExpression fileName(R"re(filename\s*=\s*(?|"([^"]+)"|([^;\s]+)))re");

    const QString disposition = reply.rawHeader("Content-Disposition");
    if (!disposition.startsWith("attachment", Qt::CaseInsensitive) &&
        !QString(reply.rawHeader("Content-Type")).contains(fileType))
        return {};
    const QRegularExpressionMatch given = fileName.match(disposition);
    const QString name = given.hasMatch() ? given.captured(1) : reply.url().fileName();
    return name.isEmpty() ? "download" : name;
}

} // namespace

TPostExchange::TPostExchange(QNetworkAccessManager& network, TPostOrder order,
                             std::function<void(const TPostResult&)> onResult)
    : m_Network(network),
      m_Order(std::move(order)),
      m_OnResult(std::move(onResult)),
      m_Silence([this] { m_Reply->abort(); })
{
    Post(m_Order.Post.Url);
}

QNetworkRequest TPostExchange::RequestFor(const QUrl& url) const
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    request.setRawHeader("Connection", "close");
    request.setRawHeader("Referer", m_Order.Post.Referer.toEncoded());
    request.setRawHeader("Cookie", LoginCookieName + ('=' + m_Order.Site.LoginText()) + m_Order.MoreCookies);
    if (const QByteArray authorization = m_Order.Site.Authorization(); !authorization.isEmpty())
        request.setRawHeader("Authorization", authorization);
    return request;
}

void TPostExchange::Post(const QUrl& url)
{
    QNetworkRequest request = RequestFor(url);
    request.setRawHeader("Content-Type", m_Order.Post.ContentType);
    request.setHeader(QNetworkRequest::ContentLengthHeader, m_Order.Post.Body.size());
    auto* body = new TOneWayBody(m_Order.Post.Body);
    Await(m_Network.post(request, body));
    body->setParent(m_Reply);
    connect(m_Reply, &QNetworkReply::uploadProgress, this,
            [this](qint64 sent) { m_Sent = m_Sent || sent == m_Order.Post.Body.size(); });
}

void TPostExchange::Await(QNetworkReply* reply)
{
    m_Reply = reply;
    reply->setParent(this);
    const auto waitAnew = [this] { m_Silence.StartOnce(m_Order.Patience); };
    connect(reply, &QNetworkReply::uploadProgress, this, waitAnew);
    connect(reply, &QNetworkReply::downloadProgress, this, waitAnew);
    connect(reply, &QNetworkReply::finished, this, &TPostExchange::EventOnFinish);
    waitAnew();
}

void TPostExchange::EventOnFinish()
{
    using enum TPostResult::TOutcome;
    m_Silence.Stop();
    m_Reply->disconnect(this);

    const int status = m_Reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 400)
        return Finish({Refused});
    if (m_Reply->error() != QNetworkReply::NoError)
        return Finish({m_Sent ? Unanswered : NotSent});

    const QUrl location = m_Reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    const QUrl next = m_Reply->url().resolved(location);
    if (location.isEmpty() || !m_Order.Site.Owns(next))
    {
        const QString fileName = FileNameOf(*m_Reply);
        return Finish({Done, fileName, fileName.isEmpty() ? QByteArray() : m_Reply->readAll()});
    }

    if (++m_Redirects > MostRedirects)
        Finish({Refused});
    else if (status >= 307 && m_Reply->operation() == QNetworkAccessManager::PostOperation)
        Post(next);
    else
        Await(m_Network.get(RequestFor(next)));
}

void TPostExchange::Finish(const TPostResult& result)
{
    deleteLater();
    m_OnResult(result);
}
