// What a switch does with MAC addresses: port security, the blacklist, aging, filtering by VLAN and static entries.
#pragma once

#include "protocol/SessionKinds.h"

namespace Intp
{

template <class P, TLogName Name, size_t EntrySize>
using TMacListGet = TListGet<P, Name, TListLayout{.EntrySize = EntrySize, .PageSize = 128}>;

struct TMacRequest
{
    TMacAddr Mac;

    void Encode(TWriter& out) const { out.Mac(Mac); }
};

// Port security

struct TPropertySecurityPortEntry
{
    int Port = 0; // or a trunk group, which follow the ports
    TMacAddr Mac;

    TStatus Decode(TReader& in, const TDeviceType& model);
    void Encode(TWriter& out) const;
};

using TPropertySecurityPort = TListRecord<0x802, TPropertySecurityPortEntry>;
using TSessionSecurityPortGet = TMacListGet<TPropertySecurityPort, "SecurityPortGet", 7>;
using TSessionSecurityPortAdd = TChange<0x803, "SecurityPortAdd", TPropertySecurityPortEntry, TSessionSecurityPortGet>;
using TSessionSecurityPortDel = TChange<0x804, "SecurityPortDel", TMacRequest, TSessionSecurityPortGet>;

// Blacklist

struct TPropertySecurityMac : TListRecord<0x805, TMacAddr>
{
    TStatus DecodeEntry(TReader& in, const TDeviceType&);
};

using TSessionSecurityMacGet = TMacListGet<TPropertySecurityMac, "SecMacGet", 6>;
using TSessionSecurityMacAdd = TChange<0x806, "SecMacAdd", TMacRequest, TSessionSecurityMacGet>;
using TSessionSecurityMacDel = TChange<0x807, "SecMacDel", TMacRequest, TSessionSecurityMacGet>;

// Aging

struct TMacAgingSettings
{
    uint32_t AgingTime = 0; // in the device's own unit
    bool AutoFlush = false; // of the address table, when a link goes down

    void Decode(TReader& in);
    void Encode(TWriter& out) const;
};

struct TPropertySecurityMacAging : TRecord<0x80C>, TMacAgingSettings
{
};

using TSessionSecurityMacAgingGet = TGet<TPropertySecurityMacAging, "MacAgingGet", 5>;
using TSessionSecurityMacAgingSet = TChange<0x80D, "MacAgingSet", TMacAgingSettings, TSessionSecurityMacAgingGet>;

// Filtering by VLAN

struct TPropertySecurityMac2FilterEntry
{
    int VlanId = 0;
    TMacAddr Mac;

    void Decode(TReader& in);
    void Encode(TWriter& out) const;
};

using TPropertySecurityMac2Filter = TListRecord<0x810, TPropertySecurityMac2FilterEntry>;
using TSessionSecurityMac2FilterGet = TMacListGet<TPropertySecurityMac2Filter, "SecMacFilterGet", 8>;
using TSessionSecurityMac2FilterAdd =
    TChange<0x811, "SecMacFilterAdd", TPropertySecurityMac2FilterEntry, TSessionSecurityMac2FilterGet>;
using TSessionSecurityMac2FilterDel =
    TChange<0x812, "SecMacDel", TPropertySecurityMac2FilterEntry, TSessionSecurityMac2FilterGet>;

// Static entries

struct TPropertySecurityMac2StaticEntry
{
    int Port = 0; // a device may send any index
    int VlanId = 0;
    TMacAddr Mac;

    void Decode(TReader& in);
    void Encode(TWriter& out) const;
};

using TPropertySecurityMac2Static = TListRecord<0x813, TPropertySecurityMac2StaticEntry>;
using TSessionSecurityMac2StaticGet = TMacListGet<TPropertySecurityMac2Static, "SecMacStaticGet", 9>;
using TSessionSecurityMac2StaticAdd =
    TChange<0x814, "SecMacStaticAdd", TPropertySecurityMac2StaticEntry, TSessionSecurityMac2StaticGet>;
using TSessionSecurityMac2StaticDel =
    TChange<0x815, "SecMacDel", TPropertySecurityMac2StaticEntry, TSessionSecurityMac2StaticGet>;

} // namespace Intp
