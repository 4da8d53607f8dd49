// The browser's cookies, which last only as long as a device stays listed, logged in and at its address.
#pragma once

#include "pages/system/web/DeviceSite.h"
#include "protocol/Timers.h"

#include <QNetworkCookie>
#include <QObject>

class QWebEngineCookieStore;

class TLoginCookies : public QObject
{
public:
    explicit TLoginCookies(QWebEngineCookieStore& store);

    // Gives the site its "auth" cookie.
    void Provide(const TDeviceSite& site);
    // Brings the cookies in line with the devices' logins. That also happens by itself within a second, since a page
    // that is not selected hears nothing of the devices.
    void Update();

    // The cookies that the device itself has set, each as "; name=value".
    QByteArray SetByDevice(const TDeviceSite& site) const;

private:
    struct THolder
    {
        TDeviceSite Site;
        QByteArray Login = {};
    };

    void Drop(const TDeviceSite& site);
    void Forget(const QNetworkCookie& cookie);

    QWebEngineCookieStore& m_Store;
    std::map<uint32_t, THolder> m_Holders; // by address
    QList<QNetworkCookie> m_SetByDevices;
    Intp::TTimer m_Sweep{[this] { Update(); }};
};
