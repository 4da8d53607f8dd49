// Between a device's table of VLANs and the operator's view of it, port by port.
#pragma once

#include "pages/PortLayout.h"
#include "protocol/sessions/Vlan.h"

// Also true while the device's mode is not known.
bool MayBeInVlanMode(const Intp::TDevice* device, int mode);

// The table that one of the two 802.1Q Gets has stored.
template <class TGet>
const Intp::TVlan8021qTable& Vlan8021qTableOf(const Intp::TDevice& device)
{
    return device.GetProperty<typename TGet::TProperty>();
}

// Which position of a configured port is its bit in the 802.1Q masks.
TPortPosition Vlan8021qBit(const Intp::TDevice& device);

// "Port.01, Port.03"
QString PortMaskText(Intp::TPortMask mask, const TPortLayout& ports, TPortPosition bit);

// What the table says of one port.
Intp::TVlanPortSettings PortVlansOf(const Intp::TVlan8021qTable& table, const TPort& port, TPortPosition bit);

// "2,3,4"
std::string VidListText(const std::vector<int>& vids);
// VLAN IDs between commas, blanks or tabs, as typed. Nothing if any is not a number from 1 to 4094.
std::optional<std::vector<int>> ParseVidList(std::string_view text);

// Packs the ports, in order, into requests of a size that devices take. Nothing if one port alone overflows a frame.
std::optional<std::vector<Intp::TVlanPortsRequest>> CollectPortVlans(const std::vector<Intp::TVlanPortSettings>& ports);
