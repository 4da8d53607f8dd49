// A device as a web site: its URLs, and the login that goes to that site and no other.
#pragma once

#include "protocol/Device.h"

#include <QUrl>

// Outlives its device, and then has no login.
struct TDeviceSite
{
    explicit TDeviceSite(const Intp::TDevice& device);

    // Null once the device is deleted or has moved to another address.
    Intp::TDevice* Device() const;

    // The path is appended as text, since it may hold a query.
    QUrl Url(const QString& path = {}) const { return QUrl("http://" + Host + '/' + path); }
    bool Owns(const QUrl& url) const { return url.host() == Host; }
    // The URL with this site's address wherever it has that of the other, but not within a longer address,
    // and with this site's token, or none, in place of the other's.
    QUrl Adopt(const QUrl& url, const TDeviceSite& other) const;

    // The device keeps a web session, and the operator has yet to log in on its own page.
    bool AwaitsWebLogin() const;
    // The value of the "auth" cookie: "user:password" in Base64.
    QByteArray LoginText() const;
    // The value of the Authorization header; empty unless the device is logged in with a user name.
    QByteArray Authorization() const;

    bool operator==(const TDeviceSite&) const = default;

    Intp::TMacAddr Mac;
    uint32_t Ip;
    QString Host;
};

inline constexpr char LoginCookieName[] = "auth";
