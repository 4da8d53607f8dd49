// The devices of a simulated plant, with their clock and their dice. A carrier (the wire, or a fixture in memory)
// brings it requests, takes its datagrams and moves its time.
#pragma once

#include "lab/Device.h"

#include <deque>
#include <random>

namespace Lab
{

// Adapter n leads to 10.(20+n).0.0/16, whose devices count from 10.(20+n).1.1; routed ones count from 172.16.1.1.
constexpr TIp GatewayIp(int adapter = 0)
{
    return Ip(10, 20 + adapter, 0, 1);
}

constexpr TIp StationIp(int adapter = 0)
{
    return Ip(10, 20 + adapter, 0, 10);
}

constexpr TIp SubnetBroadcast(int adapter = 0)
{
    return Ip(10, 20 + adapter, 255, 255);
}

struct TPlace
{
    TIp Ip = 0; // the next free one when zero; two devices may be given the same
    int Adapter = 0;
    bool Routed = false;
};

// What a device sends.
struct TDatagram
{
    const TDevice* Device = nullptr;
    TIp Source = 0;
    uint16_t SourcePort = DevicePort;
    TPeer To;
    TBytes Bytes;
};

class TPlant
{
public:
    explicit TPlant(unsigned seed = 1) : Random(seed) {}
    TPlant(const TPlant&) = delete;

    // The n-th device has the MAC address 02:4C:42:00:00:n. It lives as long as the plant: to remove it, silence it.
    TDevice& Add(const TModel& model = ModelOfFamily(0), const TPlace& place = {});
    TDevice* Find(const TMac& mac);
    // The first live device with that address.
    TDevice* FindByIp(TIp ip);

    // Hands a datagram of the protocol to the devices that it addresses, among those that the carrier reaches.
    void Deliver(TIp destination, TByteView datagram, const TPeer& from = {},
                 const std::function<bool(const TDevice&)>& reaches = {});
    void Emit(const TDatagram& datagram, TDuration delay = {});

    TDuration Now() const { return m_Now; }
    void After(TDuration delay, std::function<void()> action);
    std::optional<TDuration> NextDeadline() const;
    void AdvanceTo(TDuration time);

    bool Chance(double probability);

    std::deque<TDevice> Devices;
    std::function<void(const TDatagram&)> Output; // set by the carrier
    bool KeepsRecords = true;                     // of requests and frames; off for long runs
    std::mt19937 Random;

private:
    TIp NextFreeIp(const TPlace& place);

    std::map<TMac, TDevice*> m_ByMac;
    std::map<TIp, unsigned> m_HostsPerNetwork;
    std::multimap<TDuration, std::function<void()>> m_Agenda;
    TDuration m_Now{};
};

} // namespace Lab
