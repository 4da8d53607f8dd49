#include "pages/system/web/RequestInterceptor.h"

#include "protocol/TypeWord.h"

namespace
{

bool IsNavigation(const QWebEngineUrlRequestInfo& request)
{
    return request.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame ||
           request.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeSubFrame;
}

} // namespace

TRequestInterceptor::TRequestInterceptor()
{
    m_Listener.OnPost = [this](const TFormPost& post) { OnPost(post); };
    m_Listener.OnSentBack = [this](const QUrl& url) { m_SentBack = url; };
}

void TRequestInterceptor::SetSite(std::optional<TDeviceSite> site)
{
    if (site != m_Site)
        m_Listener.DiscardExpected();
    m_Site = std::move(site);
    m_Suspended = false;
}

void TRequestInterceptor::Suspend()
{
    m_Listener.DiscardExpected();
    m_Suspended = true;
}

bool TRequestInterceptor::MaySeeLogin(const QUrl& url) const
{
    return url.host().isEmpty() || m_Listener.Owns(url) || (m_Site && m_Site->Owns(url));
}

bool TRequestInterceptor::IsAnotherDevices(const QByteArray& login) const
{
    const auto owners = m_LoginOwners.find(qHash(login));
    return owners != m_LoginOwners.end() && !(m_Site && owners->second.contains(m_Site->Mac));
}

void TRequestInterceptor::interceptRequest(QWebEngineUrlRequestInfo& request)
{
    const QUrl url = request.requestUrl();
    if (url.host().isEmpty())
        return;
    // A post that the listener sends back keeps the headers that it had on the way there.
    if (m_Listener.Owns(url))
        return AddLogin(request);

    const bool isFormPost = IsNavigation(request) && request.requestMethod() == "POST";
    const bool isToDevice = m_Site && m_Site->Owns(url);
    const bool isFromDevice = m_Site && m_Site->Owns(request.initiator());
    const bool isFromStranger = !isFromDevice && !request.initiator().host().isEmpty();

    if (!isToDevice || isFromStranger)
    {
        if (isFormPost)
            TurnAside(request, std::nullopt);
        else if (!IsNavigation(request))
            request.block(true);
    }
    else if (isFromDevice && IsLogout(request))
    {
        AddLogin(request);
        // Logging out makes the host page drive the browser, which cannot be done from inside a request.
        const auto logOut = [mac = m_Site->Mac] {
            if (Intp::TDevice* device = Intp::GetDevice(mac))
                device->SetLogin(false);
        };
        QMetaObject::invokeMethod(this, logOut, Qt::QueuedConnection);
    }
    // A login form must reach its device from the browser, or the token would never arrive.
    else if (!isFormPost || m_Site->AwaitsWebLogin() || std::exchange(m_SentBack, {}) == url)
    {
        AddLogin(request);
        // Some devices serve a page only to a browser that comes from one of their own.
        if (request.initiator().isEmpty())
            request.setHttpHeader("Referer", url.toEncoded());
    }
    else if (isFromDevice && !m_Suspended)
        TurnAside(request, TFormPost{.Url = url, .Referer = request.firstPartyUrl()});
    else
        TurnAside(request, std::nullopt);
}

// A device ends its web session by sending the browser to its root, unless that is where it takes logins.
bool TRequestInterceptor::IsLogout(const QWebEngineUrlRequestInfo& request) const
{
    const Intp::TDevice* device = m_Site->Device();
    return IsNavigation(request) && request.requestUrl() == m_Site->Url() && device &&
           !Intp::NeedsNoLogin(device->GetType());
}

// Blocking would replace the page by an error page, so even an unwanted post goes to the listener if it can.
void TRequestInterceptor::TurnAside(QWebEngineUrlRequestInfo& request, std::optional<TFormPost> post)
{
    if (const std::optional<QUrl> ticket = m_Listener.IssueTicket(std::move(post)))
        request.redirect(*ticket);
    else
        request.block(true);
}

void TRequestInterceptor::AddLogin(QWebEngineUrlRequestInfo& request)
{
    const QByteArray authorization = m_Site ? m_Site->Authorization() : "";
    if (authorization.isEmpty())
        return;
    m_LoginOwners[qHash(authorization)].insert(m_Site->Mac);
    request.setHttpHeader("Authorization", authorization);
}
