// What a device knows of each port: its name, configuration, status, rate limits and alias. Port indexes count from 0.
#pragma once

#include "protocol/sessions/Heartbeat.h"

namespace Intp
{

// Names

struct TPropertyPortName : TRecord<0x200>
{
    // The name of a position that has no port. Pages skip it, but requests must still cover it.
    static constexpr std::string_view Placeholder = "Port.XX";

    std::vector<std::string> Names; // the ports, then the trunk groups

    bool IsPlaceholder(int port) const { return port >= 0 && port < std::ssize(Names) && Names[port] == Placeholder; }
    TStatus Decode(TReader& in, const TDeviceType& model);
};

using TSessionPortNameGet = TGet<TPropertyPortName, "PortName", 1>;

// Configuration

struct TPortSettings
{
    enum
    {
        FlowControlOff,
        Symmetric,
        Asymmetric
    };

    int Port = 0;
    bool Enabled = false;
    int SpeedDuplex = 0;
    int FlowControl = FlowControlOff;
    bool Security = false;

    void Encode(TWriter& out) const;
};

struct TPropertyPortConfigEntry : TPortSettings
{
    static constexpr size_t Size = 6;

    int PortType = 0;

    TStatus Decode(TReader& in, const TDeviceType& model);
};

struct TPropertyPortConfig : TRecord<0x201>
{
    std::vector<TPropertyPortConfigEntry> Entries; // in reply order; there may be fewer than the model has positions

    TStatus Decode(TReader& in, const TDeviceType& model);
};

struct TPortConfigRequest
{
    std::vector<TPortSettings> Entries;

    bool Fits(const TDeviceType& model) const;
    void Encode(TWriter& out) const;
};

using TSessionPortConfigGet = TGet<TPropertyPortConfig, "PortConfigGet", 4>;
using TSessionPortConfigSet = TChange<0x202, "PortConfigSet", TPortConfigRequest, TSessionPortConfigGet>;

// Status

using TPropertyPortStatus = TTableRecord<0x203, TPropertyPortStatusEntry>;
using TSessionPortStatusGet = TGet<TPropertyPortStatus, "PortStatusGet", 1>;

// Rate limits

struct TPropertyPortLimitEntry
{
    static constexpr size_t Size = 9;

    enum
    {
        AllFrames,
        FloodedFrames,
        BroadcastAndMulticast,
        BroadcastOnly
    };

    int FrameType = AllFrames; // what the ingress limit counts
    uint32_t Ingress = 0;      // kbps; 0 for no limit
    uint32_t Egress = 0;

    TStatus Decode(TReader& in);
    void Encode(TWriter& out) const;
};

using TPropertyPortLimit = TTableRecord<0x204, TPropertyPortLimitEntry>;
using TSessionPortLimitGet = TGet<TPropertyPortLimit, "PortLimitGet", 1>;
using TSessionPortLimitSet =
    TChange<0x205, "PortLimitSet", TTableRequest<TPropertyPortLimitEntry>, TSessionPortLimitGet>;

struct TPropertyPortLimit2Entry
{
    static constexpr size_t Size = 4;

    int InRate = 0;
    int OutRate = 0;

    void Decode(TReader& in);
    void Encode(TWriter& out) const;
};

using TPropertyPortLimit2 = TTableRecord<0x209, TPropertyPortLimit2Entry>;
using TSessionPortLimit2Get = TGet<TPropertyPortLimit2, "PortLimit2Get", 1>;
using TSessionPortLimit2Set =
    TChange<0x20A, "PortLimit2Set", TTableRequest<TPropertyPortLimit2Entry>, TSessionPortLimit2Get>;

// Aliases

struct TPortAlias
{
    static constexpr size_t TextSize = 128;
    static constexpr size_t Size = TextSize + 2;

    int Port = 0;
    std::string Alias;

    void Decode(TReader& in);
    void Encode(TWriter& out) const;
};

struct TPropertyPortAlias : TRecord<0x20B>
{
    std::vector<std::string> Aliases;
    int LastIndex = 0; // the port of the last reply
};

// The request names no port: the device answers each with its next one. So a chain of sessions asks until the last
// port has come, and only the last link reports. Links after the first have no owner.
class TSessionPortAliasGet final : public TSessionGeneral<TPropertyPortAlias::Command>
{
public:
    using TProperty = TPropertyPortAlias;

    explicit TSessionPortAliasGet(int link = 1) : TSessionGeneral("PortAliasGet", TPortAlias::Size), m_Link(link) {}

private:
    // Ends the chain of a device that never names its last port.
    static constexpr int MaxLinks = 1000;

    void OnPayload(TDevice& device, TStatus status, TReader in) override;

    int m_Link;
};

using TSessionPortAliasSet = TChange<0x20C, "PortAliasSet", TPortAlias, TSessionPortAliasGet>;

} // namespace Intp
