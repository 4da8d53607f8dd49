#include "pages/redundancy_security/EntryFields.h"

#include "netutil/Address.h"
#include "protocol/sessions/Ports.h"
#include "ui/Text.h"

using namespace Intp;
using namespace Ui;

TCell MacCell(const TMacAddr& mac)
{
    return MacText(mac.Octets());
}

QString PortNameOf(const TDevice& device, int port)
{
    const auto& record = device.GetProperty<TPropertyPortName>();
    return record.Valid && port < std::ssize(record.Names) ? FromDevice(record.Names[port]) : QString::number(port + 1);
}

TMacEdit* NewMacEdit(QFont::Capitalization letters)
{
    auto* const edit = new TMacEdit;
    QFont font;
    font.setCapitalization(letters);
    edit->setFont(font);
    return edit;
}

std::optional<TMacAddr> TypedMac(const TMacEdit& edit)
{
    const auto octets = edit.Mac();
    return octets ? std::optional(TMacAddr(*octets)) : std::nullopt;
}

std::optional<uint32_t> TypedValidIp(const TIpEdit& edit)
{
    const std::optional<uint32_t> ip = edit.Ip();
    return ip && IsValidIp(*ip) ? ip : std::nullopt;
}
