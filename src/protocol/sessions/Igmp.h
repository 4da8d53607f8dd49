// IGMP snooping with its group table, in two device generations, and multicast VLAN registration.
#pragma once

#include "protocol/SessionKinds.h"

namespace Intp
{

// Snooping

struct TIgmpQuerier
{
    enum
    {
        Off,
        On,
        Automatic
    };
};

struct TIgmpSettings
{
    enum
    {
        Disabled,
        Version2,
        Version3
    };

    int Snooping = Disabled; // a device may send any code
    int QueryMode = TIgmpQuerier::Off;
    int QueryInterval = 0; // seconds

    TStatus Decode(TReader& in);
    void Encode(TWriter& out) const;
};

struct TPropertyIgmp : TRecord<0x600>, TIgmpSettings
{
};

using TSessionIgmpGet = TGet<TPropertyIgmp, "IgmpGet", 3>;
using TSessionIgmpSet = TChange<0x601, "IgmpSet", TIgmpSettings, TSessionIgmpGet>;

struct TIgmp2Settings
{
    bool Snooping = false;
    int QueryMode = TIgmpQuerier::Off;
    int LastMemberQueryInterval = 0; // tenths of a second
    int LastMemberQueryCount = 0;

    TStatus Decode(TReader& in);
    void Encode(TWriter& out) const;
};

struct TPropertyIgmp2 : TRecord<0x603>, TIgmp2Settings
{
};

using TSessionIgmp2Get = TGet<TPropertyIgmp2, "Igmp2Get", 4>;
using TSessionIgmp2Set = TChange<0x604, "Igmp2Set", TIgmp2Settings, TSessionIgmp2Get>;

// Group tables

struct TPropertyIgmpTableEntry
{
    TPortMask Ports;
    uint32_t Group = 0;
    int Vid = 0;

    void Decode(TReader& in);
};

template <class P>
using TIgmpTableGet = TListGet<P, "IgmpTblGet", TListLayout{.EntrySize = 10, .PageSize = 64}>;

using TPropertyIgmpTable = TListRecord<0x602, TPropertyIgmpTableEntry>;
using TSessionIgmpTable = TIgmpTableGet<TPropertyIgmpTable>;

using TPropertyIgmp2Table = TListRecord<0x605, TPropertyIgmpTableEntry>;
using TSessionIgmp2Table = TIgmpTableGet<TPropertyIgmp2Table>;

// MVR

struct TMvrPort
{
    static constexpr size_t Size = 2;

    enum
    {
        Inactive,
        Receiver,
        Source
    };

    int Type = Inactive; // a device may send any code
    bool ImmediateLeave = false;

    void Decode(TReader& in);
};

struct TMvrSettings
{
    bool Enabled = false;
    int MvrVid = 0;
    std::vector<TMvrPort> Ports;

    TStatus Decode(TReader& in, const TDeviceType& model);
    bool Fits(const TDeviceType& model) const { return IsExactCount(Ports.size(), model.PortNum); }
    void Encode(TWriter& out) const;
};

struct TPropertyMVR : TRecord<0x606>, TMvrSettings
{
};

using TSessionMVRGet = TGet<TPropertyMVR, "MVRGet", 3>;
using TSessionMVRSet = TChange<0x607, "MVRSet", TMvrSettings, TSessionMVRGet>;

} // namespace Intp
