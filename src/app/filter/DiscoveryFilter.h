// The discovery filter in force: which targets discovery gets and which addresses the device tree accepts.
#pragma once

#include "netutil/Adapters.h"
#include "pages/FilterServer.h"

#include <functional>

namespace Filter
{

class TDiscoveryFilter : public TFilterServer
{
public:
    // This computer's addresses as they are at that moment.
    using TAddressSource = std::function<TIpMaskList()>;

    explicit TDiscoveryFilter(TAddressSource localAddresses = GetLocalAddresses);

    const TFilterSettings* GetSettings() const override { return &m_Settings; }
    bool Accepts(std::uint32_t address) const override;
    void GetTargets(TIpMaskList& targets) override;

    // Makes the settings fit what the dialog can show: a chosen subnet is accepted whole, and one that is not on the
    // list gives way to all subnets.
    void SettleSubnet();

    void Commit(TFilterSettings settings) { m_Settings = std::move(settings); }

private:
    void LearnSubnets();

    TAddressSource m_LocalAddresses;
    TFilterSettings m_Settings;
};

// Chooses the subnet and accepts all of it.
void SetSubnet(TFilterSettings& settings, TIpMask subnet);

// Where the chosen subnet stands in the list of subnets, or -1.
int IndexOfChosenSubnet(const TFilterSettings& settings);

} // namespace Filter
