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

    // Sets the "auth" cookie, once per login.
    void Provide(Intp::TDevice& device);
    // Also happens by itself within a second, since a page that is not selected hears nothing of the devices.
    void DropStale();

    // The cookies that the device itself has set, each as "; name=value".
    QByteArray SetByDevice(const TDeviceSite& site) const;

private:
    void Drop(const TDeviceSite& site);
    void Forget(const QNetworkCookie& cookie);

    QWebEngineCookieStore& m_Store;
    std::vector<TDeviceSite> m_Sites;
    QList<QNetworkCookie> m_SetByDevices;
    Intp::TTimer m_Sweep{[this] { DropStale(); }};
};
