// Receives the browser's form posts on the loopback address. The request interceptor cannot read a body, so it
// redirects a post here. The answer is "no content", with which the browser keeps its page as it is.
#pragma once

#include "pages/system/web/FormPost.h"

#include <QTcpServer>

#include <functional>
#include <map>
#include <optional>

class TPostListener
{
public:
    TPostListener();

    std::function<void(const TFormPost&)> OnPost;
    // A post without a body changes no setting, and is sent back to the URL that it was meant for.
    std::function<void(const QUrl&)> OnSentBack;

    // Where to redirect the post; good for one request. The body of a post that is not given is thrown away.
    // Nothing if the listener has no port.
    std::optional<QUrl> IssueTicket(std::optional<TFormPost> post);
    // Posts that are still on their way here will be thrown away.
    void DiscardExpected();
    bool Owns(const QUrl& url) const;

private:
    struct TRequest;

    void Accept();
    void Read(QTcpSocket& socket, TRequest& request);
    bool ReadHead(QTcpSocket& socket, TRequest& request);

    std::map<QByteArray, std::optional<TFormPost>> m_Tickets;
    int m_Discards = 0;
    QTcpServer m_Server;
};
