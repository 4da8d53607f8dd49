// The seven probes with which the status monitor reads a device's live state, and which the front panels show.
#pragma once

#include "protocol/SessionKinds.h"

namespace Intp
{

struct TPropertyIntpPing2 : TRecord<6>
{
    uint32_t PowerFaults = 0; // bit i: power input i + 1 has failed
    TPortMask PortFaults;
    TPortMask PortLinks;

    void Decode(TReader& in);
};

// The front panel's LEDs, each as the code of its colour and blinking.
struct TPropertyIntpPing3 : TRecord<10>
{
    int Pwr1 = 0;
    int Pwr2 = 0;
    int Pwr3 = 0;
    int RingMaster = 0;
    int Ring = 0;
    int Fault = 0;

    void Decode(TReader& in);
};

// One wireless interface of an access point.
struct TAccessPointStatus
{
    int OperationMode = 0;
    TPortMask PortLinks;
    uint32_t SignalStrength = 0;
    int Encryption = 0;
    std::string Ssid;
    std::string ConnectionInfo;

    void Decode(TReader& in);
};

// One interface of a router.
struct TRouterStatus
{
    int WanConnectionType = 0;
    TPortMask PortLinks;
    int SecurityType = 0;
    std::string Ssid;

    void Decode(TReader& in);
};

struct TPropertyIntpPing4 : TRecord<11>, TAccessPointStatus
{
};

struct TPropertyIntpPing5 : TRecord<12>, TRouterStatus
{
};

struct TPropertyIntpPing6 : TRecord<13>, TAccessPointStatus
{
};

struct TPropertyIntpPing7 : TRecord<14>, TRouterStatus
{
};

struct TPropertyIntpPing8 : TRecord<15>
{
    std::string CpuInfo;
    std::array<uint8_t, 248> Rest{};

    void Decode(TReader& in);
};

// A probe has a timeout of its own, and its results have no log name, so that polling never shows a message.
template <class P, TLogName Name, size_t MinReply>
class TProbe final : public TGet<P, Name, MinReply>
{
public:
    explicit TProbe(TDuration timeout) : m_Timeout(timeout) {}

private:
    TDuration GetInterval() const override { return m_Timeout; }

    TResult MakeResult(TStatus status) const override
    {
        TResult result = TSession::MakeResult(status);
        result.Name = {};
        return result;
    }

    TDuration m_Timeout;
};

using TSessionIntpPing2 = TProbe<TPropertyIntpPing2, "Ping2", 12>;
using TSessionIntpPing3 = TProbe<TPropertyIntpPing3, "Ping3", 6>;
using TSessionIntpPing4 = TProbe<TPropertyIntpPing4, "Ping4", 304>;
using TSessionIntpPing5 = TProbe<TPropertyIntpPing5, "Ping5", 44>;
using TSessionIntpPing6 = TProbe<TPropertyIntpPing6, "Ping6", 304>;
using TSessionIntpPing7 = TProbe<TPropertyIntpPing7, "Ping7", 44>;
using TSessionIntpPing8 = TProbe<TPropertyIntpPing8, "Ping8", 256>;

} // namespace Intp
