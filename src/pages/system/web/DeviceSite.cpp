#include "pages/system/web/DeviceSite.h"

#include "protocol/TypeWord.h"
#include "ui/Text.h"

#include <QRegularExpression>

namespace
{

// A token is a whole query, of which a form may repeat only some items.
QStringList TokenItems(const Intp::TDevice* device)
{
    return device ? QString::fromStdString(device->GetWebUrl()).mid(1).split('&', Qt::SkipEmptyParts) : QStringList();
}

QUrl WithToken(QUrl url, const QStringList& from, const QStringList& to)
{
    if (from.isEmpty() || from == to)
        return url;
    QStringList items;
    for (const QString& item : url.query(QUrl::FullyEncoded).split('&', Qt::SkipEmptyParts))
    {
        if (const qsizetype place = from.indexOf(item); place < 0)
            items << item;
        else if (place < to.size())
            items << to[place];
    }
    url.setQuery(items.isEmpty() ? QString() : items.join('&'));
    return url;
}

} // namespace

TDeviceSite::TDeviceSite(const Intp::TDevice& device) : Mac(device.GetMac()), Ip(device.GetIp()), Host(Ui::IpText(Ip))
{}

Intp::TDevice* TDeviceSite::Device() const
{
    Intp::TDevice* device = Intp::GetDevice(Mac);
    return device && device->GetIp() == Ip ? device : nullptr;
}

QUrl TDeviceSite::Adopt(const QUrl& url, const TDeviceSite& other) const
{
    // The digits of an escape such as "%20" are no part of an address that follows it.
    const QRegularExpression address(R"((?:(?<![\d.])|(?<=%[\dA-F]{2})))" + QRegularExpression::escape(other.Host) +
                                     R"((?!\.?\d))");
    const QUrl own = WithToken(url, TokenItems(other.Device()), TokenItems(Device()));
    return QUrl(own.toString(QUrl::RemoveUserInfo | QUrl::FullyEncoded).replace(address, Host));
}

bool TDeviceSite::AwaitsWebLogin() const
{
    const Intp::TDevice* device = Device();
    return device && Intp::NeedsNoLogin(device->GetType()) && device->GetWebUrl().empty();
}

QByteArray TDeviceSite::LoginText() const
{
    const Intp::TDevice* device = Device();
    return device ? QByteArray::fromStdString(device->GetUser() + ':' + device->GetPassword()).toBase64() : "";
}

QByteArray TDeviceSite::Authorization() const
{
    const Intp::TDevice* device = Device();
    return device && device->IsLogin() && !device->GetUser().empty() ? "Basic " + LoginText() : QByteArray();
}
