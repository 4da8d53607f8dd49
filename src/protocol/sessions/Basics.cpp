#include "protocol/sessions/Basics.h"

#include "netutil/Adapters.h"
#include "protocol/DeviceText.h"

namespace Intp
{
namespace
{

bool IsOwnAdapter(TMacAddr mac)
{
    return std::ranges::any_of(GetInterfaceRows(), [mac](const auto& row) { return TMacAddr(row.Mac) == mac; });
}

} // namespace

void TPropertyBasicsSettings::Decode(TReader& in)
{
    KernelVersion = in.U16();
    FirmwareVersion = in.U16();
    HardwareVersion = in.U32();
    LoggedIn = in.Flag();
    RawName = in.Text(256);
    Description = in.Text(256);
    Location = in.Text(256);
    Contact = in.Text(256);
    ObjectId = in.Text(256);
}

void TSessionBasicsSettingsGet::OnDecoded(TDevice& device)
{
    const auto& settings = device.GetProperty<TPropertyBasicsSettings>();
    device.SetName(DecodeCharRefs(settings.RawName));
    device.SetLogin(settings.LoggedIn);
}

void TSystemTexts::Encode(TWriter& out) const
{
    out.Text(Name, TextSize);
    out.Text(Description, TextSize);
    out.Text(Location, TextSize);
    out.Text(Contact, TextSize);
}

void TPropertyBasicsIPConf::Decode(TReader& in)
{
    Dhcp = in.Flag();
    in.Skip(4);
    Netmask = in.Ipv4();
    Gateway = in.Ipv4();
    Dns1 = in.Ipv4();
    Dns2 = in.Ipv4();
}

void TIpConfiguration::Encode(TWriter& out) const
{
    out.Bytes(Login);
    out.Flag(Dhcp);
    out.Ipv4(Ip);
    out.Ipv4(Netmask);
    out.Ipv4(Gateway);
    out.Ipv4(Dns1);
    out.Ipv4(Dns2);
}

void TAdminAccount::Encode(TWriter& out) const
{
    out.Text(User, TextSize);
    out.Text(Password, TextSize);
}

void TFactoryDefault::Encode(TWriter& out) const
{
    out.U32((KeepAccount ? 1 : 0) | (KeepAddress ? 2 : 0));
}

void TSessionBasicsDefault::OnPayload(TDevice& device, TStatus status, TReader)
{
    if (status == stOk && GetRequest().Reboot)
        QueryDevice<TSessionBasicsReboot>(&device);
    Finish(status);
}

void TSessionBasicsCardMacGet::OnPayload(TDevice& device, TStatus status, TReader in)
{
    if (status == stOk && IsOwnAdapter(in.Mac()))
        device.SetState(dsCardMac);
    else
        device.ClearState(dsCardMac);
    Finish(status);
}

} // namespace Intp
