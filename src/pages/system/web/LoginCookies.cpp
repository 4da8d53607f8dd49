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

void TLoginCookies::Provide(const TDeviceSite& site)
{
    // Devices that are new from the factory share one address.
    THolder& holder = m_Holders.try_emplace(site.Ip, THolder{site}).first->second;
    if (holder.Site != site)
        Drop(std::exchange(holder, {site}).Site);
    Update();
}

void TLoginCookies::Update()
{
    for (auto holder = m_Holders.begin(); holder != m_Holders.end();)
    {
        auto& [site, login] = holder->second;
        if (const Intp::TDevice* device = site.Device(); !device || !device->IsLogin())
        {
            Drop(site);
            holder = m_Holders.erase(holder);
            continue;
        }
        if (std::exchange(login, site.LoginText()) != site.LoginText())
        {
            QNetworkCookie cookie(LoginCookieName, login);
            cookie.setPath("/");
            m_Store.setCookie(cookie, site.Url());
        }
        ++holder;
    }
}

QByteArray TLoginCookies::SetByDevice(const TDeviceSite& site) const
{
    QByteArray text;
    if (m_Holders.contains(site.Ip) && m_Holders.at(site.Ip).Site == site)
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
