// Which adapters the station uses, and from which addresses and by which next hops a request leaves each of them.
#pragma once

#include "netutil/Address.h"
#include "platform/NetworkTables.h"
#include "protocol/MacAddr.h"

constexpr size_t MaxAdapters = 16;

// The first Ethernet adapters that are up. A bridge or bond stands for its members.
std::vector<Platform::TLink> ChooseAdapters(std::vector<Platform::TLink> links);

struct TGateway
{
    uint32_t Ip = 0;
    // Broadcast until the gateway has answered.
    Intp::TMacAddr Mac = Intp::TMacAddr::Broadcast();
    int UnansweredRequests = 0;
};

struct TInterFaceInfo
{
    Intp::TMacAddr Mac;
    TIpMaskList Addresses;
    std::vector<TGateway> Gateways;
};

struct THop
{
    uint32_t SourceIp = 0;
    Intp::TMacAddr DestinationMac;

    bool operator==(const THop&) const = default;
};

// One hop for each frame to send. A request leaves from every address, so that a device answers even when its own
// settings do not fit the station's subnet.
std::vector<THop> Route(const TInterFaceInfo& adapter, uint32_t ip, Intp::TMacAddr mac);
