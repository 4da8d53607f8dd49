// What the station knows of its own routes, addresses, adapters and ARP cache. For the GUI thread.
#pragma once

#include "netutil/Address.h"
#include "platform/NetworkTables.h"

#include <span>

using TRouteRow = Platform::TRoute;
using TInterfaceRow = Platform::TLink;

std::vector<TRouteRow> GetRouteTable();
std::optional<TRouteRow> GetDefaultRoute();

// The station's host addresses. Those of the default route's adapter come first, in reverse order.
TIpMaskList GetLocalAddresses();

// The Ethernet adapters. Cheap enough to call for every reply; the result lasts until the next call.
const std::vector<TInterfaceRow>& GetInterfaceRows();

// Does nothing without the right to change the ARP cache.
void DeleteArpEntries(std::span<const uint32_t> addresses, bool evenStatic);
// The same for every entry that is not static.
void EmptyArpCache();

// "00:1A:2B:3C:4D:5E", all zero for a host that has not answered, or "NULL" when the cache has no such address.
std::string GetArpMac(uint32_t ip);
