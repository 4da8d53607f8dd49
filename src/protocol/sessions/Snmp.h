// The SNMP agent: its version, its communities and the receivers of its traps.
#pragma once

#include "protocol/SessionKinds.h"

namespace Intp
{

constexpr size_t SnmpCommunitySize = 32;

// Version

struct TSnmpSettings
{
    enum
    {
        V1V2c,
        V3,
        V1V2cV3 // second generation only
    };

    int Version = V1V2c;

    TStatus Decode(TReader& in, const TDeviceType& model);
    void Encode(TWriter& out) const { out.U8(Version); }
};

struct TPropertySnmp : TRecord<0x700>, TSnmpSettings
{
};

using TSessionSnmpGet = TGet<TPropertySnmp, "SnmpGet", 1>;
using TSessionSnmpSet = TChange<0x701, "SnmpSet", TSnmpSettings, TSessionSnmpGet>;

// Communities

struct TPropertySnmpCommunityEntry
{
    static constexpr size_t Size = SnmpCommunitySize + 1;

    enum
    {
        ReadOnly,
        ReadWrite
    };

    std::string Community; // empty in an unused slot
    int Privilege = ReadOnly;

    TStatus Decode(TReader& in);
    void Encode(TWriter& out) const;
};

using TPropertySnmpCommunity = TTableRecord<0x702, TPropertySnmpCommunityEntry, &TDeviceType::SnmpCommunityNum>;
using TSessionSnmpCommunityGet = TGet<TPropertySnmpCommunity, "SnmpCommunityGet", 1>;
using TSessionSnmpCommunitySet =
    TChange<0x703, "SnmpCommunitySet", TTableRequest<TPropertySnmpCommunityEntry, &TDeviceType::SnmpCommunityNum>,
            TSessionSnmpCommunityGet>;

// Traps

struct TPropertySnmpTrapEntry
{
    enum
    {
        V1,
        V2c
    };

    uint32_t ServerIp = 0;
    std::string Community;
    int Version = V1;

    void Decode(TReader& in);
    void Encode(TWriter& out) const;
};

struct TPropertySnmpTrap : TListRecord<0x707, TPropertySnmpTrapEntry>
{
    // Leaves out an entry without an address, a community or a known version.
    TStatus DecodeEntry(TReader& in, const TDeviceType&);
};

using TSessionSnmpTrapGet = TListGet<TPropertySnmpTrap, "SnmpTrapGet", TListLayout{.EntrySize = 37}>;
using TSessionSnmpTrapAdd = TChange<0x708, "SnmpTrapAdd", TPropertySnmpTrapEntry, TSessionSnmpTrapGet>;
using TSessionSnmpTrapDel = TChange<0x709, "SnmpTrapDel", TIpRequest, TSessionSnmpTrapGet>;

} // namespace Intp
