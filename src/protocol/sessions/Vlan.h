// VLANs: the mode, the port-based groups, and 802.1Q with its table of ports in two device generations.
#pragma once

#include "protocol/SessionKinds.h"

namespace Intp
{

constexpr int MaxVid = 4094;

// Mode

struct TVlanSettings
{
    enum
    {
        Disabled,
        PortBased,
        Ieee8021q
    };

    int Mode = Disabled;

    TStatus Decode(TReader& in);
    void Encode(TWriter& out) const { out.U8(Mode); }
};

struct TPropertyVlan : TRecord<0x400>, TVlanSettings
{
};

using TSessionVlanGet = TGet<TPropertyVlan, "VlanGet", 1>;
using TSessionVlanSet = TChange<0x401, "VlanSet", TVlanSettings, TSessionVlanGet>;

// Port-based groups

struct TPropertyVlanPortEntry
{
    static constexpr size_t NameSize = 16;

    int Vid = 0;
    TPortMask Ports;
    std::string Name;

    TStatus Decode(TReader& in);
    void Encode(TWriter& out) const;
};

struct TVidRequest
{
    int Vid = 0;

    void Encode(TWriter& out) const { out.U16(Vid); }
};

using TPropertyVlanPort = TListRecord<0x402, TPropertyVlanPortEntry>;
using TSessionVlanPortGet = TListGet<TPropertyVlanPort, "VlanPortGet", TListLayout{.EntrySize = 22, .PageSize = 32}>;

// Reports under the table's command, so the page draws the table at once. The re-read would have emptied it, and
// therefore comes second.
template <TCommand N, TLogName Name, class R>
class TVlanGroupChange final : public TAction<N, Name, R>
{
public:
    using TAction<N, Name, R>::TAction;

private:
    void OnPayload(TDevice&, TStatus status, TReader) override
    {
        TResult result = this->MakeResult(status);
        result.Command = TPropertyVlanPort::Command;
        this->Report(result);
        QueryDevice<TSessionVlanPortGet>(result.Device());
    }
};

using TSessionVlanPortAdd = TVlanGroupChange<0x403, "VlanPortAdd", TPropertyVlanPortEntry>;
using TSessionVlanPortEdit = TVlanGroupChange<0x404, "VlanPortEdit", TPropertyVlanPortEntry>;
using TSessionVlanPortDel = TVlanGroupChange<0x405, "VlanPortDel", TVidRequest>;

// 802.1Q

struct TVlan8021qSettings
{
    bool Gvrp = false;
    int ManagementVid = 0; // 0 for none

    void Decode(TReader& in);
    void Encode(TWriter& out) const;
};

struct TPropertyVlan8021q : TRecord<0x406>, TVlan8021qSettings
{
};

using TSessionVlan8021qGet = TGet<TPropertyVlan8021q, "Vlan8021qGet", 3>;
using TSessionVlan8021qSet = TChange<0x407, "Vlan8021qSet", TVlan8021qSettings, TSessionVlan8021qGet>;

// 802.1Q ports are read VLAN by VLAN, but written port by port.

struct TPropertyVlan8021qPortEntry
{
    int Vid = 0;
    TPortMask UntaggedPorts;
    TPortMask TaggedPorts;

    void Decode(TReader& in);
};

// An entry of VLAN 0 is not listed: it carries the link types, which last until a reply brings new ones.
struct TVlan8021qTable : TListRecord<0x408, TPropertyVlan8021qPortEntry>
{
    static constexpr TListLayout Layout{.EntrySize = 10, .PageSize = 128};

    TPortMask HybridPorts;
    TPortMask QinqPorts; // always empty in the first generation

protected:
    void Add(TReader& in, bool hasQinq);
};

template <bool HasQinq>
struct TVlan8021qRecord : TVlan8021qTable
{
    TStatus DecodeEntry(TReader& in, const TDeviceType&)
    {
        Add(in, HasQinq);
        return stOk;
    }
};

struct TVlanPortSettings
{
    enum
    {
        Access,
        Trunk,
        Hybrid,
        HybridQinq // second generation only
    };

    int Port = 0;
    int LinkType = Access;
    int UntaggedVid = 1;
    std::vector<int> TaggedVids; // never 0, which ends the list on the wire

    // How many 16-bit values it takes in a request.
    size_t ValueCount() const { return TaggedVids.size() + 3; }
    void Encode(TWriter& out) const;
};

// Any of a device's ports. A large table goes out as several requests.
struct TVlanPortsRequest
{
    std::vector<TVlanPortSettings> Ports;

    bool Fits(const TDeviceType&) const { return !Ports.empty(); }
    void Encode(TWriter& out) const;
};

using TPropertyVlan8021qPort = TVlan8021qRecord<false>;
using TSessionVlan8021qPortGet = TListGet<TPropertyVlan8021qPort, "Vlan8021qPortGet", TVlan8021qTable::Layout>;
using TSessionVlan8021qPortSet = TChange<0x409, "Vlan8021qPortSet", TVlanPortsRequest, TSessionVlan8021qPortGet>;

using TPropertyVlan8021qPort2 = TVlan8021qRecord<true>;
using TSessionVlan8021qPort2Get = TListGet<TPropertyVlan8021qPort2, "Vlan8021qPortGet", TVlan8021qTable::Layout>;
using TSessionVlan8021qPort2Set = TChange<0x409, "Vlan8021qPortSet", TVlanPortsRequest, TSessionVlan8021qPort2Get>;

} // namespace Intp
