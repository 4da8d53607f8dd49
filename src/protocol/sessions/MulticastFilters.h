// The ports that may receive a multicast group: by VLAN in the first device generation, without in the second.
#pragma once

#include "protocol/SessionKinds.h"

namespace Intp
{

struct TPropertySecurityMultiFilter2Entry
{
    static constexpr size_t Size = 8;

    TPortMask MemberPorts;
    uint32_t Ip = 0; // of the group; in host order, like every address

    void Decode(TReader& in);
    void Encode(TWriter& out) const;
};

struct TPropertySecurityMultiFilterEntry : TPropertySecurityMultiFilter2Entry
{
    static constexpr size_t Size = 10;

    int VlanId = 0;

    void Decode(TReader& in);
    void Encode(TWriter& out) const;
};

template <TCommand N, class TEntry>
struct TMultiFilterRecord : TListRecord<N, TEntry>
{
    static constexpr TListLayout Layout{.EntrySize = TEntry::Size, .PageSize = 128, .Head = 8, .MinReply = 8};

    TPortMask AvailablePorts; // those that can be members; empty when all can

    void DecodeHead(TReader& in)
    {
        in.Skip(4);
        AvailablePorts = in.Ports();
    }
};

template <class P>
using TMultiFilterGet = TListGet<P, "SecMultiFilterGet", P::Layout>;

using TPropertySecurityMultiFilter = TMultiFilterRecord<0x819, TPropertySecurityMultiFilterEntry>;
using TSessionSecurityMultiFilterGet = TMultiFilterGet<TPropertySecurityMultiFilter>;
using TSessionSecurityMultiFilterAdd =
    TChange<0x81A, "SecMultiFilterAdd", TPropertySecurityMultiFilterEntry, TSessionSecurityMultiFilterGet>;
using TSessionSecurityMultiFilterDel =
    TChange<0x81B, "SecMultiFilterDel", TPropertySecurityMultiFilterEntry, TSessionSecurityMultiFilterGet>;

using TPropertySecurityMultiFilter2 = TMultiFilterRecord<0x81C, TPropertySecurityMultiFilter2Entry>;
using TSessionSecurityMultiFilter2Get = TMultiFilterGet<TPropertySecurityMultiFilter2>;
using TSessionSecurityMultiFilter2Add =
    TChange<0x81D, "SecMultiFilterAdd", TPropertySecurityMultiFilter2Entry, TSessionSecurityMultiFilter2Get>;
using TSessionSecurityMultiFilter2Del =
    TChange<0x81E, "SecMultiFilterDel", TPropertySecurityMultiFilter2Entry, TSessionSecurityMultiFilter2Get>;

} // namespace Intp
