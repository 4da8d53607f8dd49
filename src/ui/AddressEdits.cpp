#include "ui/AddressEdits.h"

#include "netutil/Address.h"
#include "ui/Text.h"

namespace Ui
{

void TIpEdit::SetIp(uint32_t ip)
{
    SetBytes(IpToText(ip));
}

std::optional<uint32_t> TIpEdit::Ip() const
{
    return ParseIp(Bytes());
}

void TMacEdit::SetMac(const std::array<uint8_t, 6>& mac)
{
    setText(MacText(mac).remove(':'));
}

std::optional<std::array<uint8_t, 6>> TMacEdit::Mac() const
{
    return ParseMac(Bytes());
}

} // namespace Ui
