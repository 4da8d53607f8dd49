#include "app/tree/DeviceGroups.h"

#include "ui/Text.h"

namespace
{

constexpr TDeviceGroupKey UnicastDevices{0, 0};
constexpr TDeviceGroupKey OtherDevices{0xFFFFFFFF, 0xFFFFFFFF};
constexpr TDeviceGroupKey RemoteDevices{0, 0};
constexpr TDeviceGroupKey LocalDevices{1, 0};

TDeviceGroupKey SubnetKeyOf(uint32_t ip, const Filter::TFilterSettings& filter)
{
    if (std::ranges::find(filter.RemoteHosts, ip, &TIpMask::Ip) != filter.RemoteHosts.end())
        return UnicastDevices;
    for (const TIpMask& subnet : filter.Subnets)
        if (subnet.Mask != 0 && subnet.Contains(ip))
            return {subnet.Ip, subnet.Mask};
    return OtherDevices;
}

} // namespace

TDeviceGroupKey GroupKeyOf(const Intp::TDevice& device, TSortMode mode, const Filter::TFilterSettings& filter)
{
    switch (mode)
    {
    case TSortMode::Model:
        return {device.GetTypeIndex(), 0};
    case TSortMode::IpAddress:
        return {device.GetIp(), 0};
    case TSortMode::Subnet:
        return SubnetKeyOf(device.GetIp(), filter);
    case TSortMode::LocalRemote:
        return device.HasState(Intp::dsCardMac) ? RemoteDevices : LocalDevices;
    case TSortMode::None:
        break;
    }
    return {};
}

QString GroupCaption(TDeviceGroupKey key, TSortMode mode)
{
    switch (mode)
    {
    case TSortMode::Model:
        return Ui::FromDevice(Intp::TDeviceType::At(static_cast<int>(key.first)).Name);
    case TSortMode::IpAddress:
        return Ui::IpText(key.first);
    case TSortMode::Subnet:
        if (key == UnicastDevices)
            return "Unicast Devices";
        return key == OtherDevices ? "Others" : Ui::IpText(key.first) + '/' + Ui::IpText(key.second);
    case TSortMode::LocalRemote:
        return key == LocalDevices ? "Local" : "Remote";
    case TSortMode::None:
        break;
    }
    return "All Devices";
}
