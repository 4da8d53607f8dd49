// Traffic prioritization, in two device generations. Queue 0 is the lowest.
#pragma once

#include "protocol/SessionKinds.h"

namespace Intp
{

constexpr int QosQueueCount = 4;
constexpr int QosPriorityCount = 8; // of 802.1p
constexpr int DscpCount = 64;

// First generation

struct TQosSettings
{
    enum
    {
        Disabled,
        PortBased,
        CosOnly,
        TosOnly,
        CosFirst,
        TosFirst
    };

    bool Strict = false; // otherwise weighted 8:4:2:1
    int Policy = Disabled;

    TStatus Decode(TReader& in);
    void Encode(TWriter& out) const;
};

struct TPropertyQos : TRecord<0x500>, TQosSettings
{
};

using TSessionQosGet = TGet<TPropertyQos, "QosGet", 2>;
using TSessionQosSet = TChange<0x501, "QosSet", TQosSettings, TSessionQosGet>;

struct TPropertyQosPort : TRecord<0x502>
{
    std::vector<int> PortQueue;

    TStatus Decode(TReader& in, const TDeviceType& model);
};

using TSessionQosPortGet = TGet<TPropertyQosPort, "QosPortGet", 1>;
using TSessionQosPortSet = TChange<0x503, "QosPortSet", TPortCodesRequest, TSessionQosPortGet>;

struct TCosQueues
{
    std::array<int, QosPriorityCount> CosQueue{};

    TStatus Decode(TReader& in) { return DecodeCodes(CosQueue, in, QosQueueCount) ? stOk : stBadReply; }
    void Encode(TWriter& out) const { EncodeCodes(CosQueue, out); }
};

struct TCosSettings : TCosQueues
{
    std::vector<int> PortPriority; // of each port's untagged frames

    TStatus Decode(TReader& in, const TDeviceType& model);
    bool Fits(const TDeviceType& model) const { return IsExactCount(PortPriority.size(), model.PortNum); }
    void Encode(TWriter& out) const;
};

struct TPropertyQosCos : TRecord<0x504>, TCosSettings
{
};

using TSessionQosCosGet = TGet<TPropertyQosCos, "QosCosGet", 8>;
using TSessionQosCosSet = TChange<0x505, "QosCosSet", TCosSettings, TSessionQosCosGet>;

struct TTosQueues
{
    std::array<int, DscpCount> TosQueue{};

    TStatus Decode(TReader& in) { return DecodeCodes(TosQueue, in, QosQueueCount) ? stOk : stBadReply; }
    void Encode(TWriter& out) const { EncodeCodes(TosQueue, out); }
};

struct TPropertyQosTos : TRecord<0x506>, TTosQueues
{
};

using TSessionQosTosGet = TGet<TPropertyQosTos, "QosTosGet", 64>;
using TSessionQosTosSet = TChange<0x507, "QosTosSet", TTosQueues, TSessionQosTosGet>;

// Second generation

struct TQos2Settings
{
    enum
    {
        Disabled,
        HighestFirst,
        Weights8421,
        Weights15731,
        Weights151051
    };

    int Mode = Disabled;

    TStatus Decode(TReader& in);
    void Encode(TWriter& out) const;
};

struct TPropertyQos2 : TRecord<0x508>, TQos2Settings
{
};

using TSessionQos2Get = TGet<TPropertyQos2, "Qos2Get", 4>;
using TSessionQos2Set = TChange<0x509, "Qos2Set", TQos2Settings, TSessionQos2Get>;

struct TPropertyQos2Cos : TRecord<0x50A>, TCosQueues
{
};

using TSessionQos2CosGet = TGet<TPropertyQos2Cos, "Qos2CosGet", 8>;
using TSessionQos2CosSet = TChange<0x50B, "Qos2CosSet", TCosQueues, TSessionQos2CosGet>;

struct TPropertyQos2Port : TRecord<0x50C>
{
    std::vector<int> PortPriority; // 0 for off, otherwise the priority plus 1

    TStatus Decode(TReader& in, const TDeviceType& model);
};

using TSessionQos2PortGet = TGet<TPropertyQos2Port, "Qos2PortGet", 1>;
using TSessionQos2PortSet = TChange<0x50D, "Qos2PortSet", TPortCodesRequest, TSessionQos2PortGet>;

struct TTosPriorities
{
    std::array<int, DscpCount> TosPriority{};

    TStatus Decode(TReader& in) { return DecodeCodes(TosPriority, in, QosPriorityCount) ? stOk : stBadReply; }
    void Encode(TWriter& out) const { EncodeCodes(TosPriority, out); }
};

struct TPropertyQos2Tos : TRecord<0x50E>, TTosPriorities
{
};

using TSessionQos2TosGet = TGet<TPropertyQos2Tos, "Qos2TosGet", 64>;
using TSessionQos2TosSet = TChange<0x50F, "Qos2TosSet", TTosPriorities, TSessionQos2TosGet>;

} // namespace Intp
