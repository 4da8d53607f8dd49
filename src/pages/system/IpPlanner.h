// The new IP settings that the operator plans for a group of devices, before anything is sent.
#pragma once

#include "protocol/sessions/Basics.h"

#include <span>

struct TIpPlan
{
    enum class TState
    {
        Unchanged,
        Planned,
        AddressInUse, // planned, but a known device has that address now
        NoAddressLeft,
    };

    // "00:1A:2B:3C:4D:5E => DHCP"
    std::string Text() const;

    Intp::TMacAddr Mac;
    uint32_t CurrentIp = 0;
    bool WasRead = false;
    TState State = TState::Unchanged;
    Intp::TIpConfiguration Settings = {};
};

class TIpPlanner
{
public:
    // What devices keep in the field of the first DNS server.
    enum class TFirstServer
    {
        Dns,
        VlanId,
    };

    explicit TIpPlanner(TFirstServer firstServer) : m_FirstServer(firstServer) {}

    // Starts afresh from the devices' current settings. Devices without an address are left out.
    void Load(const Intp::TDeviceList& devices);
    // Ordered by current address, and then by planned address.
    const std::vector<TIpPlan>& Plans() const { return m_Plans; }

    void PlanDhcp();
    // These two plan nothing and return false for a wrong address or netmask. A wrong gateway or server becomes 0.
    // The range begins at the address of the settings.
    bool PlanRange(Intp::TIpConfiguration settings, uint32_t end);
    bool PlanOne(size_t index, Intp::TIpConfiguration settings);
    void Discard(size_t index);

    bool CanApply() const;
    // Sends each device that has a new plan its own, and forgets the old addresses' ARP entries.
    void Apply(const Intp::TCredentials& login) const;

private:
    void DropWrongAddresses(Intp::TIpConfiguration& settings) const;
    void Sort();

    TFirstServer m_FirstServer;
    std::vector<TIpPlan> m_Plans;
};
