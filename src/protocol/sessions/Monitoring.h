// What a switch observes: MAC table, port counters, mirroring, event log and SFP diagnostics.
#pragma once

#include "protocol/SessionKinds.h"

namespace Intp
{

// MAC table

struct TPropertyMonitorMacEntry
{
    int Port = 0; // trunk groups follow the ports
    TMacAddr Mac;
    bool Static = false;

    TStatus Decode(TReader& in, const TDeviceType& model);
};

// The entries are in the order of their arrival.
using TPropertyMonitorMac = TListRecord<0xA00, TPropertyMonitorMacEntry>;
using TSessionMonitorMacGet = TListGet<TPropertyMonitorMac, "MacTableGet", {.EntrySize = 8, .PageSize = 128}>;
using TSessionMonitorMacClear = TChange<0xA01, "MacTableClear", TPlainRequest, TSessionMonitorMacGet>;

// Port counters. Two generations answer the same commands.

struct TPropertyMonitorPortEntry
{
    static constexpr size_t Size = 24;

    uint32_t TxGood = 0;
    uint32_t TxBad = 0;
    uint32_t RxGood = 0;
    uint32_t RxBad = 0;
    uint32_t TxAbort = 0;
    uint32_t Collision = 0;

    void Decode(TReader& in);
};

struct TPropertyMonitorPort2Entry : TPropertyMonitorPortEntry
{
    static constexpr size_t Size = 36;

    uint32_t Dropped = 0;
    uint32_t RxBcast = 0;
    uint32_t RxMcast = 0;

    void Decode(TReader& in);
};

using TPropertyMonitorPort = TTableRecord<0xA02, TPropertyMonitorPortEntry>;
using TSessionMonitorPortGet = TGet<TPropertyMonitorPort, "StatiticsGet", 1>;
using TSessionMonitorPortClear = TChange<0xA03, "StatiticsClear", TPlainRequest, TSessionMonitorPortGet>;

using TPropertyMonitorPort2 = TTableRecord<0xA02, TPropertyMonitorPort2Entry>;
using TSessionMonitorPort2Get = TGet<TPropertyMonitorPort2, "StatiticsGet", 1>;
using TSessionMonitorPort2Clear = TChange<0xA03, "StatiticsClear", TPlainRequest, TSessionMonitorPort2Get>;

// Mirroring

struct TMirror
{
    int DestRx = 0; // the port that gets the copies of received traffic
    int DestTx = 0;
    TPortMask SrcRxMask;
    TPortMask SrcTxMask;

    TStatus Decode(TReader& in, const TDeviceType& model);
    void Encode(TWriter& out) const;
};

struct TPropertyMonitorMirror : TRecord<0xA04>, TMirror
{
};

using TSessionMonitorMirrorGet = TGet<TPropertyMonitorMirror, "MirrorGet", 10>;
using TSessionMonitorMirrorSet = TChange<0xA05, "MirrorSet", TMirror, TSessionMonitorMirrorGet>;

struct TMirror2
{
    int Mode = 0; // off, RX, TX or both
    int SrcPort = 0;
    int DstPort = 0;

    TStatus Decode(TReader& in, const TDeviceType& model);
    void Encode(TWriter& out) const;
};

struct TPropertyMonitorMirror2 : TRecord<0xA08>, TMirror2
{
};

using TSessionMonitorMirror2Get = TGet<TPropertyMonitorMirror2, "Mirror2Get", 4>;
using TSessionMonitorMirror2Set = TChange<0xA09, "Mirror2Set", TMirror2, TSessionMonitorMirror2Get>;

// Event log

struct TPropertyMonitorEventEntry
{
    std::string Head;
    std::string Text;

    void Decode(TReader& in);
};

using TPropertyMonitorEvent = TListRecord<0xA06, TPropertyMonitorEventEntry>;
using TSessionMonitorEventGet = TListGet<TPropertyMonitorEvent, "EvnTblGet", {.EntrySize = 256, .PageSize = 5}>;
using TSessionMonitorEventClear = TChange<0xA07, "EvnTblClear", TPlainRequest, TSessionMonitorEventGet>;

// SFP diagnostics

struct TSfpAlarm
{
    bool SyslogAlarm = false;
    bool SmtpAlarm = false;
    int WarningTemperature = 0; // degrees Celsius

    void Encode(TWriter& out) const;
};

// The values are as the transceiver reports them.
struct TPropertyMonitorSFPEntry
{
    std::string Port; // "null" for a port without a transceiver
    int Temperature = 0;
    int Vcc = 0;
    int TxBias = 0;
    int TxPower = 0;
    int RxPower = 0;

    void Decode(TReader& in);
};

struct TPropertyMonitorSFP : TRecord<0xA0D>, TSfpAlarm
{
    std::vector<TPropertyMonitorSFPEntry> Entries; // not checked against the model's port count

    TStatus Decode(TReader& in, const TDeviceType& model);
};

using TSessionMonitorSFPGet = TGet<TPropertyMonitorSFP, "MonitorSFPGet", 3>;
using TSessionMonitorSFPSet = TChange<0xA0E, "MonitorSFPSet", TSfpAlarm, TSessionMonitorSFPGet>;

} // namespace Intp
