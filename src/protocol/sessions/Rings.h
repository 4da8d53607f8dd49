// Which redundancy function a switch runs, and the three ring protocols. Port indexes count from 0.
#pragma once

#include "protocol/sessions/Options.h"

namespace Intp
{

// A switch runs at most one function at a time.
struct TPropertyRedundancy : TRecord<0x307>
{
    enum
    {
        None,
        Kavrin,
        Rstp,
        FastRecovery,
        Corvish,
        Wistrel,
        Mstp
    };

    bool Enabled = false;
    int RedundancyType = None; // or any other number that the device sends

    void Decode(TReader& in);
};

using TSessionRedundancyGet = TGet<TPropertyRedundancy, "RedundancyGet", 2>;

// The Kavrin ring

struct TRingSettings
{
    static constexpr int NoControlPort = 255;

    bool Enabled = false;
    bool Master = false;
    int RingPort1 = 0;
    int RingPort2 = 0;
    bool Coupling = false;
    int ControlPort = 0;
    int CouplingPort = 0;
    bool Homing = false;
    int HomingPort = 0;

    void Decode(TReader& in);
    void Encode(TWriter& out) const;
};

struct TPropertyRedundancySring : TRecord<0x300>, TRingSettings
{
};

using TSessionRedundancySringGet = TGet<TPropertyRedundancySring, "SringGet", 9>;
using TSessionRedundancySringSet = TChange<0x301, "SringSet", TRingSettings, TSessionRedundancySringGet>;

using TPropertyRedundancyTindrel = TSwitchRecord<0x318>;
using TSessionRedundancyTindrelGet = TGet<TPropertyRedundancyTindrel, "TindrelGet", 1>;
using TSessionRedundancyTindrelSet = TChange<0x319, "TindrelSet", TSwitch, TSessionRedundancyTindrelGet>;

// The same ring with its central and dual rings.
struct TPropertyRedundancyCSring : TRecord<0x30A>, TRingSettings
{
    std::array<bool, 4> CentralRingEnabled{};
    std::array<uint8_t, 4> CentralRingPort1{};
    std::array<uint8_t, 4> CentralRingPort2{};
    bool DualRing = false;
    int DualRingPort1 = 0;
    int DualRingPort2 = 0;
    int AuxByte = 0;
    uint32_t AuxValue = 0;
    std::vector<int> PortBytes;

    TStatus Decode(TReader& in, const TDeviceType& model);
};

using TSessionRedundancyCSringGet = TGet<TPropertyRedundancyCSring, "CSringGet", 29>;

// The ring that is built on RSTP

struct TPropertyRedundancyCorvish : TRecord<0x308>
{
    int Root = 0; // no, yes or backup
    TPortMask PortEnableMask;
    TPortMask PortMemberMask;    // the ports that can take part; all of them when it is empty
    std::vector<int> PortStates; // inactive, link down, forwarding or blocking

    TStatus Decode(TReader& in, const TDeviceType& model);
};

struct TCorvishRequest
{
    int Root = 0;
    TPortMask PortEnableMask;
    int PortCount = 0;

    bool Fits(const TDeviceType& model) const { return IsExactCount(PortCount, model.PortNum); }
    void Encode(TWriter& out) const;
};

using TSessionRedundancyCorvishGet = TGet<TPropertyRedundancyCorvish, "CorvishGet", 9>;
using TSessionRedundancyCorvishSet = TChange<0x309, "CorvishSet", TCorvishRequest, TSessionRedundancyCorvishGet>;

// The ring that includes other vendors' devices

struct TWistrelSettings
{
    bool Enabled = false;
    int Vendor = 0;
    int RingPort1 = 0;
    int RingPort2 = 0;

    void Decode(TReader& in);
    void Encode(TWriter& out) const;
};

struct TPropertyRedundancyWistrel : TRecord<0x30C>, TWistrelSettings
{
};

using TSessionRedundancyWistrelGet = TGet<TPropertyRedundancyWistrel, "RedundancyWistrelGet", 4>;
using TSessionRedundancyWistrelSet =
    TChange<0x30D, "RedundancyWistrelSet", TWistrelSettings, TSessionRedundancyWistrelGet>;

} // namespace Intp
