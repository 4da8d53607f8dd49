#include "pages/system/web/LoginCookies.h"

#include <QWebEngineCookieStore>

using namespace std::chrono_literals;

TLoginCookies::TLoginCookies(QWebEngineCookieStore& store) : m_Store(store)
{
    connect(&store, &QWebEngineCookieStore::cookieRemoved, this, &TLoginCookies::Forget);
    connect(&store, &QWebEngineCookieStore::cookieAdded, this, [this](const QNetworkCookie& cookie) {
        Forget(cookie);
        if (cookie.name() != LoginCookieName)
            m_SetByDevices << cookie;
    });
    m_Sweep.Start(1s);
}

void TLoginCookies::Provide(Intp::TDevice& device)
{
    DropStale();
    const TDeviceSite site(device);
    // Devices that are new from the factory share one address.
    if (const auto holder = std::ranges::find(m_Sites, site.Ip, &TDeviceSite::Ip); holder != m_Sites.end())
    {
        if (*holder == site)
            return;
        Drop(*holder);
        m_Sites.erase(holder);
    }

    QNetworkCookie cookie(LoginCookieName, site.LoginText());
    cookie.setPath("/");
    m_Store.setCookie(cookie, site.Url());
    device.SetWebLogin();
    m_Sites.push_back(site);
}

void TLoginCookies::DropStale()
{
    std::erase_if(m_Sites, [this](const TDeviceSite& site) {
        const Intp::TDevice* device = site.Device();
        const bool isStale = !device || !device->IsWebLogin();
        if (isStale)
            Drop(site);
        return isStale;
    });
}

QByteArray TLoginCookies::SetByDevice(const TDeviceSite& site) const
{
    QByteArray text;
    if (std::ranges::count(m_Sites, site) > 0)
        for (const QNetworkCookie& cookie : m_SetByDevices)
            if (cookie.domain() == site.Host)
                text += "; " + cookie.toRawForm(QNetworkCookie::NameAndValueOnly);
    return text;
}

void TLoginCookies::Drop(const TDeviceSite& site)
{
    m_Store.deleteCookie(QNetworkCookie(LoginCookieName), site.Url());
    for (const QNetworkCookie& cookie : std::as_const(m_SetByDevices))
        if (cookie.domain() == site.Host)
            m_Store.deleteCookie(cookie, site.Url(cookie.path().mid(1)));
}

void TLoginCookies::Forget(const QNetworkCookie& cookie)
{
    m_SetByDevices.removeIf([&](const QNetworkCookie& known) { return known.hasSameIdentifier(cookie); });
}
