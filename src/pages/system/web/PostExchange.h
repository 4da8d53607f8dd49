// One form post to one device over HTTP, with that device's own login, and the redirects that follow it.
#pragma once

#include "pages/system/web/DeviceSite.h"
#include "pages/system/web/FormPost.h"
#include "protocol/Timers.h"

#include <QObject>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

struct TPostOrder
{
    TDeviceSite Site;
    TFormPost Post;
    QByteArray MoreCookies;   // each as "; name=value"
    Intp::TDuration Patience; // how long the device may be silent
};

struct TPostResult
{
    enum class TOutcome
    {
        NotSent,
        Unanswered,
        Refused,
        Done,
    };

    TOutcome Outcome = TOutcome::NotSent;
    // Set when the answer is a file rather than a page.
    QString FileName = {};
    QByteArray File = {};
};

class TPostExchange : public QObject
{
public:
    // The handler is called once, in a later event. After that the exchange deletes itself.
    TPostExchange(QNetworkAccessManager& network, TPostOrder order, std::function<void(const TPostResult&)> onResult);

private:
    QNetworkRequest RequestFor(const QUrl& url) const;
    void Post(const QUrl& url);
    void Await(QNetworkReply* reply);
    void EventOnFinish();
    void Finish(const TPostResult& result);

    QNetworkAccessManager& m_Network;
    const TPostOrder m_Order;
    const std::function<void(const TPostResult&)> m_OnResult;
    QNetworkReply* m_Reply = nullptr;
    bool m_Sent = false;
    int m_Redirects = 0;
    Intp::TTimer m_Silence;
};
