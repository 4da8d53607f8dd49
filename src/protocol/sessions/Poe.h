// Power over Ethernet, and the ping check that restarts a powered device. Only some ports have power, so these tables
// are not checked against the model's port count.
#pragma once

#include "protocol/SessionKinds.h"

namespace Intp
{

// The power supply

struct TPoeSettings
{
    int PowerLimit = 0; // watts
    bool PortKnockoffDisabled = false;
    bool AcDisconnect = false;
    bool CapacitiveDetection = false;

    void Encode(TWriter& out) const;
};

struct TPropertyPOE : TRecord<0xC00>, TPoeSettings
{
    int PowerAvailable = 0; // watts
    int PowerConsumption = 0;
    int SupplyVoltage = 0; // tenths of a volt
    int FirmwareMajor = 0;
    int FirmwareMinor = 0;
    bool Start = false;

    void Decode(TReader& in);
};

using TSessionPOEGet = TGet<TPropertyPOE, "POEGet", 14>;
using TSessionPOESet = TChange<0xC01, "POESet", TPoeSettings, TSessionPOEGet>;

// The ports

struct TPoePortSettings
{
    int Enable = 0;
    int ClassLimit = 0;
    int Legacy = 0;
    int Priority = 0;   // 1 is critical, 3 is low
    int PowerLimit = 0; // milliwatts

    void Encode(TWriter& out) const;
};

struct TPropertyPOETableEntry : TPoePortSettings
{
    int Mode = 0;    // the controller's state code
    int Current = 0; // milliamperes
    int Voltage = 0; // tenths of a volt
    int Power = 0;   // milliwatts
    int DeterminedClass = 0;
    int PortOffset = 0; // entry i is port index i + PortOffset

    void Decode(TReader& in);
};

struct TPropertyPOETable : TRecord<0xC02>
{
    std::vector<TPropertyPOETableEntry> Entries;

    TStatus Decode(TReader& in, const TDeviceType& model);
};

struct TPoeTableRequest : TTableRequest<TPoePortSettings>
{
    bool Fits(const TDeviceType&) const { return !Entries.empty(); }
};

using TSessionPOETableGet = TGet<TPropertyPOETable, "POETableGet", 1>;
using TSessionPOETableSet = TChange<0xC03, "POETableSet", TPoeTableRequest, TSessionPOETableGet>;

// Auto-ping

struct TAutoPingPort
{
    int Interval = 0; // seconds
    int Retry = 0;
    int Action = 0;
    uint32_t Address = 0;
    int RebootTime = 0; // seconds

    void Encode(TWriter& out) const;
};

struct TPropertyAutoPingEntry : TAutoPingPort
{
    uint32_t Errors = 0;
    uint32_t Total = 0;

    void Decode(TReader& in);
};

struct TPropertyAutoPing : TRecord<0xC04>
{
    bool PingCheck = false;
    bool SendMail = false;
    int PortOffset = 0;
    std::vector<TPropertyAutoPingEntry> Entries;

    TStatus Decode(TReader& in, const TDeviceType& model);
};

struct TAutoPingRequest
{
    bool PingCheck = false;
    bool SendMail = false;
    std::vector<TAutoPingPort> Entries;

    bool Fits(const TDeviceType&) const { return !Entries.empty(); }
    void Encode(TWriter& out) const;
};

using TSessionAutoPingGet = TGet<TPropertyAutoPing, "AutoPingGet", 3>;
using TSessionAutoPingSet = TChange<0xC05, "AutoPingSet", TAutoPingRequest, TSessionAutoPingGet>;

} // namespace Intp
