// Sees every request of the browser: adds the shown device's login to that device's requests, keeps it from all
// others, and turns form posts aside to the post listener.
#pragma once

#include "pages/system/web/DeviceSite.h"
#include "pages/system/web/PostListener.h"

#include <QWebEngineUrlRequestInterceptor>

#include <map>
#include <set>

class TRequestInterceptor final : public QWebEngineUrlRequestInterceptor
{
public:
    TRequestInterceptor();

    // A form of the shown device was submitted. It has gone nowhere yet.
    std::function<void(const TFormPost&)> OnPost;

    void SetSite(std::optional<TDeviceSite> site);
    const std::optional<TDeviceSite>& Site() const { return m_Site; }
    // Until the next SetSite: a page that the operator has left may not post to whatever is selected later.
    void Suspend();

    // The browser repeats a request's headers after a redirect, so a redirect may not take the login elsewhere.
    bool MaySeeLogin(const QUrl& url) const;
    // Nor may a device that was shown a moment ago redirect its login to the one that is shown now.
    bool IsAnotherDevices(const QByteArray& login) const;

    void interceptRequest(QWebEngineUrlRequestInfo& request) override;

private:
    bool IsLogout(const QWebEngineUrlRequestInfo& request) const;
    void TurnAside(QWebEngineUrlRequestInfo& request, std::optional<TFormPost> post);
    void AddLogin(QWebEngineUrlRequestInfo& request);

    std::optional<TDeviceSite> m_Site;
    bool m_Suspended = false;
    QUrl m_SentBack;
    TPostListener m_Listener;
    // For each login that was handed out, by its hash: the devices that it belongs to.
    std::map<size_t, std::set<Intp::TMacAddr>> m_LoginOwners;
};
