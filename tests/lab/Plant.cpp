#include "lab/Plant.h"

namespace Lab
{
namespace
{

constexpr size_t HeaderSize = 12;
constexpr uint16_t FindCommand = 0;

// A device on the station's own segment also hears the broadcasts of subnets that it is not in.
bool Hears(const TDevice& device, TIp destination)
{
    return destination == device.Ip || destination == (device.Ip | ~device.Netmask) ||
           (!device.Routed && (destination & 0xFF) == 0xFF);
}

} // namespace

TDevice& TPlant::Add(const TModel& model, const TPlace& place)
{
    const TWriter macBytes = TWriter().U16(0x024C).U32(0x42000001 + Devices.size());
    TDevice& device = Devices.emplace_back(*this, model, TReader(macBytes.Data).Mac());
    device.Adapter = place.Adapter;
    device.Routed = place.Routed;
    device.Ip = place.Ip ? place.Ip : NextFreeIp(place);
    device.Gateway = (device.Ip & device.Netmask) + 1;
    m_ByMac[device.Mac] = &device;
    return device;
}

TIp TPlant::NextFreeIp(const TPlace& place)
{
    const TIp network = place.Routed ? Ip(172, 16, 0, 0) : StationIp(place.Adapter) & 0xFFFF0000;
    const unsigned host = m_HostsPerNetwork[network]++;
    return network | Ip(0, 0, 1 + host / 250, 1 + host % 250);
}

TDevice* TPlant::Find(const TMac& mac)
{
    const auto found = m_ByMac.find(mac);
    return found == m_ByMac.end() ? nullptr : found->second;
}

TDevice* TPlant::FindByIp(TIp ip)
{
    for (TDevice& device : Devices)
        if (device.Ip == ip && device.IsAlive())
            return &device;
    return nullptr;
}

void TPlant::Deliver(TIp destination, TByteView datagram, const TPeer& from,
                     const std::function<bool(const TDevice&)>& reaches)
{
    if (datagram.size() < HeaderSize)
        return;
    TReader in(datagram);
    TRequest request{.Command = in.U16(), .Destination = destination, .From = from};
    request.Status = in.U16();
    request.Length = in.U16();
    const TMac target = in.Mac();
    request.Payload = in.Bytes(in.Left());

    const auto offer = [&](TDevice& device) {
        if (Hears(device, destination) && (!reaches || reaches(device)))
            device.Receive(request);
    };
    if (TDevice* device = Find(target))
        offer(*device);
    else if (request.Command == FindCommand && target == TMac{})
        for (TDevice& each : Devices)
            offer(each);
}

void TPlant::Emit(const TDatagram& datagram, TDuration delay)
{
    if (delay > TDuration::zero())
        After(delay, [this, datagram] { Emit(datagram); });
    else if (Output && !datagram.Device->Faults.Silent)
        Output(datagram);
}

void TPlant::After(TDuration delay, std::function<void()> action)
{
    m_Agenda.emplace(m_Now + delay, std::move(action));
}

std::optional<TDuration> TPlant::NextDeadline() const
{
    return m_Agenda.empty() ? std::nullopt : std::optional(m_Agenda.begin()->first);
}

void TPlant::AdvanceTo(TDuration time)
{
    while (!m_Agenda.empty() && m_Agenda.begin()->first <= time)
    {
        const auto due = m_Agenda.extract(m_Agenda.begin());
        m_Now = due.key();
        due.mapped()();
    }
    m_Now = std::max(m_Now, time);
}

bool TPlant::Chance(double probability)
{
    return probability > 0 && Random() < probability * 0x1p32;
}

} // namespace Lab
