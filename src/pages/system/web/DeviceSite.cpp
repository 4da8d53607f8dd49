#include "pages/system/web/DeviceSite.h"

#include "ui/Text.h"

#include <QRegularExpression>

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
    return QUrl(url.toString(QUrl::RemoveUserInfo | QUrl::FullyEncoded).replace(address, Host));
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
