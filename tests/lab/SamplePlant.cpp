#include "lab/SamplePlant.h"

namespace Lab
{
namespace
{

using namespace std::chrono_literals;

struct TSample
{
    const char* Model;
    const char* Name;
    const char* Location;
};

constexpr TSample Samples[SampleDeviceCount] = {
    {"TX-2328", "Core A", "Server room, rack 1"},
    {"TX-1928", "Core B", "Server room, rack 2"},
    {"TG-2128P", "Control room", "Control room, desk cabinet"},
    {"TS-1008", "Press line 1", "Press shop, cabinet 1"},
    {"TS-1008", "Press line 2", "Press shop, cabinet 2"},
    {"TS-1008", "Press line 3", "Press shop, cabinet 3"},
    {"TS-1010P", "Welding cell east", "Body shop, column E4"},
    {"TS-1010P", "Welding cell west", "Body shop, column W2"},
    {"TS-1216", "Paint booth", "Paint shop, mezzanine"},
    {"TS-1106", "Drying oven", "Paint shop, oven panel"},
    {"TS-2016P", "Assembly north", "Assembly hall, column N7"},
    {"TS-2016P", "Assembly south", "Assembly hall, column S7"},
    {"TG-2226P/L3", "Hall backbone", "Assembly hall, riser"},
    {"TS-1408P", "Gate cameras", "Gatehouse"},
    {"TG-3014P", "Packing", "Dispatch, bay 3"},
    {"TG-3220", "High-bay store", "Warehouse, aisle 1"},
    {"TA-620", "Forklift WLAN", "Warehouse, ceiling"},
    {"TA-300", "Yard WLAN", "Yard, light mast"},
    {"TR-720", "Pump station", "Cooling water intake"},
    {"TR-500", "Substation link", "Substation"},
};

void ShowFaults(TDevice& device)
{
    device.Leds.Power2 = device.PowerFaults ? TLed::Off : TLed::Green;
    device.Leds.Fault = device.PowerFaults || device.PortMask(&TPort::Alarm) ? TLed::Orange : TLed::Off;
}

void SetCable(TDevice& device, int port, bool plugged)
{
    device.Ports[port - 1].Alarm = !plugged;
    device.SetLink(port, plugged);
    ShowFaults(device);
    device.SendHeartbeat();
}

void SetSecondSupply(TDevice& device, bool working)
{
    device.PowerFaults = working ? 0 : 2;
    device.SendSyslog(working ? "Power 2 restored" : "Power 2 failed", working ? 5 : 3);
    ShowFaults(device);
}

void CauseIncident(TPlant& plant)
{
    TDevice& device = plant.Devices[plant.Random() % plant.Devices.size()];
    const int port = static_cast<int>(plant.Random() % device.Ports.size()) + 1;
    const TDuration repair = 10s + plant.Random() % 10 * 1s;
    if (plant.Chance(0.15))
    {
        SetSecondSupply(device, false);
        plant.After(repair, [&device] { SetSecondSupply(device, true); });
    }
    else if (device.Ports[port - 1].LinkUp)
    {
        SetCable(device, port, false);
        plant.After(repair, [&device, port] { SetCable(device, port, true); });
    }
}

} // namespace

void AddSampleDevices(TPlant& plant, int count)
{
    for (int index = 0; index < count; ++index)
    {
        const TSample& sample = Samples[index % SampleDeviceCount];
        const int site = index / SampleDeviceCount + 1;
        TDevice& device = plant.Add(SampleModel(sample.Model));
        device.Name = sample.Name + (site > 1 ? " (site " + std::to_string(site) + ")" : "");
        device.Location = sample.Location;
        device.Contact = "Plant maintenance, ext. 4100";
        device.RebootTime = 8s;
        device.Leds.Ring = TLed::Green;
        device.Leds.RingMaster = index % SampleDeviceCount == 0 ? TLed::Green : TLed::Off;
        for (TPort& port : device.Ports)
            port.LinkUp = &port == &device.Ports.back() || plant.Chance(0.6);
    }
}

void StartIncidents(TPlant& plant)
{
    plant.After(5s + plant.Random() % 10 * 1s, [&plant] {
        if (!plant.Devices.empty())
            CauseIncident(plant);
        StartIncidents(plant);
    });
}

} // namespace Lab
