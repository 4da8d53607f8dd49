// Discovery and the status probes, which a device answers to anybody.
#include "lab/Device.h"

namespace Lab
{
namespace
{

void Identity(TDevice& device, TWriter& out)
{
    out.U32(device.ModelKey).U32(device.Ip);
}

void Sip(TDevice& device, TWriter& out)
{
    out.Flag(true).Flag(device.SipWarning).U16(0);
}

void Alarms(TDevice& device, TWriter& out)
{
    out.U32(device.PowerFaults).U32(device.PortMask(&TPort::Alarm)).U32(device.PortMask(&TPort::LinkUp));
}

// The models of three banner codes have no code for an absent LED, and none for blinking orange.
uint8_t LedCode(const TModel& model, TLed led)
{
    constexpr uint8_t SecondScheme[] = {0, 0, 1, 2, 3, 2};
    const auto code = static_cast<uint8_t>(led);
    return model.Banner == 4 || model.Banner == 6 || model.Banner == 9 ? SecondScheme[code] : code;
}

void Leds(TDevice& device, TWriter& out)
{
    const TLeds& leds = device.Leds;
    for (const TLed led : {leds.Power1, leds.Power2, leds.Power3, leds.RingMaster, leds.Ring, leds.Fault})
        out.U8(LedCode(device.Model, led));
}

template <size_t Index>
void AccessPoint(TDevice& device, TWriter& out)
{
    const TWlan& wlan = device.Wlans[Index];
    out.U16(wlan.Mode).U32(device.PortMask(&TPort::LinkUp) & wlan.LinkMask).U32(wlan.Signal).U16(wlan.Encryption);
    out.Text(wlan.Ssid, 36).Text(wlan.ConnectionInfo, 256);
}

template <size_t Index>
void Router(TDevice& device, TWriter& out)
{
    const TWlan& wlan = device.Wlans[Index];
    out.U16(wlan.Mode).U32(device.PortMask(&TPort::LinkUp) & wlan.LinkMask).U16(wlan.Encryption).Text(wlan.Ssid, 36);
}

void Cpu(TDevice& device, TWriter& out)
{
    out.Text(device.CpuLoad, 8).Zeros(248);
}

const TFamily Probes([](TCommandTable& table) {
    table.Get(0, 8, Identity, TAccess::Open);
    table.Get(6, 12, Alarms, TAccess::Open);
    table.Get(7, 4, Sip, TAccess::Open);
    table.Get(10, 6, Leds, TAccess::Open);
    table.Get(11, 304, AccessPoint<0>, TAccess::Open);
    table.Get(12, 44, Router<0>, TAccess::Open);
    table.Get(13, 304, AccessPoint<1>, TAccess::Open);
    table.Get(14, 44, Router<1>, TAccess::Open);
    table.Get(15, 256, Cpu, TAccess::Open);
});

} // namespace
} // namespace Lab
