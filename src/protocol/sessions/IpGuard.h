// IP guard: each port's mode, the allow list, the super IP list and the list of hosts that the device has seen.
#pragma once

#include "protocol/SessionKinds.h"

namespace Intp
{

// Port modes

struct TPropertyIPGuardPortCofig : TRecord<0x81F>
{
    enum
    {
        Disabled,
        Monitor,
        Security,
        ModeCount
    };

    std::vector<int> Modes;

    TStatus Decode(TReader& in, const TDeviceType& model) { return DecodePortCodes(Modes, in, ModeCount, model); }
};

using TSessionIPGuardPortCofigGet = TGet<TPropertyIPGuardPortCofig, "IPGuardPortCofigGet", 1>;
using TSessionIPGuardPortCofigSet =
    TChange<0x820, "IPGuardPortCofigSet", TPortCodesRequest, TSessionIPGuardPortCofigGet>;

// Allow list

struct TPropertyIPGuardAllowListEntry
{
    uint32_t Ip = 0;
    int Port = 0;
    TMacAddr Mac;
    bool Suspended = false;

    TStatus Decode(TReader& in, const TDeviceType& model);
    void Encode(TWriter& out) const;
};

using TPropertyIPGuardAllowList = TListRecord<0x821, TPropertyIPGuardAllowListEntry>;
using TSessionIPGuardAllowListGet =
    TListGet<TPropertyIPGuardAllowList, "IPGuardAllowListGet", TListLayout{.EntrySize = 12, .PageSize = 64}>;
using TSessionIPGuardAllowListAdd =
    TChange<0x822, "IPGuardAllowListAdd", TPropertyIPGuardAllowListEntry, TSessionIPGuardAllowListGet>;
using TSessionIPGuardAllowListDel = TChange<0x823, "IPGuardAllowListDel", TIpRequest, TSessionIPGuardAllowListGet>;

// Super IP list

struct TPropertyIPGuardSuperIPListEntry
{
    uint32_t Ip = 0;

    void Decode(TReader& in) { Ip = in.Ipv4(); }
};

using TPropertyIPGuardSuperIPList = TListRecord<0x824, TPropertyIPGuardSuperIPListEntry>;
using TSessionIPGuardSuperIPListGet =
    TListGet<TPropertyIPGuardSuperIPList, "IPGuardSuperIPGet", TListLayout{.EntrySize = 4, .PageSize = 256}>;
using TSessionIPGuardSuperIPListAdd = TChange<0x825, "IPGuardSuperIPAdd", TIpRequest, TSessionIPGuardSuperIPListGet>;
using TSessionIPGuardSuperIPListDel = TChange<0x826, "IPGuardSuperIPDel", TIpRequest, TSessionIPGuardSuperIPListGet>;

// Monitor list

struct TPropertyIPGuardMonitorListEntry
{
    uint32_t Ip = 0;
    int Port = 0; // a device may send any index
    TMacAddr Mac;
    uint32_t Time = 0; // seconds since 1970, in the device's own time zone

    void Decode(TReader& in);
};

// The rows to put on the allow list: the monitor list's entries in order, without those of address 0.
// The request that clears the list has the same layout, and marks none.
struct TIpGuardMarks
{
    static constexpr size_t Capacity = 256;

    std::array<bool, Capacity> Rows{};

    void Encode(TWriter& out) const;
};

using TPropertyIPGuardMonitorList = TListRecord<0x827, TPropertyIPGuardMonitorListEntry>;
using TSessionIPGuardMonitorListGet =
    TListGet<TPropertyIPGuardMonitorList, "IPGuardMonitorGet", TListLayout{.EntrySize = 15, .PageSize = 80}>;
using TSessionIPGuardMonitorListAdd = TChange<0x828, "IPGuardMonitorAdd", TIpGuardMarks, TSessionIPGuardMonitorListGet>;
using TSessionIPGuardMonitorListClear =
    TChange<0x829, "IPGuardMonitorClear", TIpGuardMarks, TSessionIPGuardMonitorListGet>;

} // namespace Intp
