// Small switch-wide options: storm filter, aging time, jumbo frames, location alert, DIP switch mode and LLDP.
#pragma once

#include "protocol/SessionKinds.h"

namespace Intp
{

struct TStormFilter
{
    bool FloodedFilter = false;
    bool ControlFilter = false;
    bool MulticastFilter = false;
    bool BroadcastFilter = false;
    int RateIndex = 0; // 1/2, 1/4, 1/8 or 1/16 of the ingress rate

    void Decode(TReader& in);
    void Encode(TWriter& out) const;
};

struct TPropertyAdvConBSF : TRecord<0x118>, TStormFilter
{
};

using TSessionAdvConBSFGet = TGet<TPropertyAdvConBSF, "AdvConBSFGet", 5>;
using TSessionAdvConBSFSet = TChange<0x119, "AdvConBSFSet", TStormFilter, TSessionAdvConBSFGet>;

struct TAgingTime
{
    int AgingTime = 0; // off, 150, 300 or 600 seconds
    bool AutoFlush = false;

    void Decode(TReader& in);
    void Encode(TWriter& out) const;
};

struct TPropertyAgingTime : TRecord<0x11A>, TAgingTime
{
};

using TSessionAgingTimeGet = TGet<TPropertyAgingTime, "AgingTimeGet", 2>;
using TSessionAgingTimeSet = TChange<0x11B, "AgingTimeSet", TAgingTime, TSessionAgingTimeGet>;

// An option that is only on or off.
struct TSwitch
{
    bool Enabled = false;

    void Decode(TReader& in) { Enabled = in.Flag(); }
    void Encode(TWriter& out) const { out.Flag(Enabled); }
};

template <TCommand N>
struct TSwitchRecord : TRecord<N>, TSwitch
{
};

using TPropertyJumboFrame = TSwitchRecord<0x11C>;
using TSessionJumboFrameGet = TGet<TPropertyJumboFrame, "JumboFrameGet", 1>;
using TSessionJumboFrameSet = TChange<0x11D, "JumboFrameSet", TSwitch, TSessionJumboFrameGet>;

using TPropertyLocationAlert = TSwitchRecord<0x11E>;
using TSessionLocationAlertGet = TGet<TPropertyLocationAlert, "LocationAlertGet", 1>;
using TSessionLocationAlertSet = TChange<0x11F, "LocationAlertSet", TSwitch, TSessionLocationAlertGet>;

using TPropertyDipSwitchMode = TSwitchRecord<0x122>;
using TSessionDipSwitchModeGet = TGet<TPropertyDipSwitchMode, "DipSwitchModeGet", 1>;
using TSessionDipSwitchModeSet = TChange<0x123, "DipSwitchModeSet", TSwitch, TSessionDipSwitchModeGet>;

struct TLldpSettings
{
    bool Enabled = false;
    int Interval = 0; // seconds

    void Decode(TReader& in);
    void Encode(TWriter& out) const;
};

struct TPropertyLldp : TRecord<0xB00>, TLldpSettings
{
};

using TSessionLldpGet = TGet<TPropertyLldp, "LldpGet", 4>;
using TSessionLldpSet = TChange<0xB01, "LldpSet", TLldpSettings, TSessionLldpGet>;

} // namespace Intp
