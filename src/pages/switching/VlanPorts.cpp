#include "pages/switching/VlanPorts.h"

#include "protocol/Packet.h"
#include "protocol/TypeWord.h"
#include "ui/Text.h"

#include <charconv>

using namespace Intp;

namespace
{

// In 16-bit values. A request stays below the limit unless a single port reaches it.
constexpr size_t RequestLimit = 700;
constexpr size_t FrameCapacity = (MaxDatagramSize - TPacketHeader::Size) / sizeof(uint16_t);

std::optional<int> ParseVid(std::string_view token)
{
    if (token.starts_with('+'))
        token.remove_prefix(1);
    int vid = 0;
    const char* const end = token.data() + token.size();
    const bool isWhole = std::from_chars(token.data(), end, vid).ptr == end;
    return isWhole && vid >= 1 && vid <= MaxVid ? std::optional(vid) : std::nullopt;
}

} // namespace

bool MayBeInVlanMode(const TDevice* device, int mode)
{
    if (!device)
        return false;
    const auto& record = device->GetProperty<TPropertyVlan>();
    return !record.Valid || record.Mode == mode;
}

TPortPosition Vlan8021qBit(const TDevice& device)
{
    return IsSecondGeneration(device.GetType()) ? &TPort::Row : &TPort::Index;
}

QString PortMaskText(TPortMask mask, const TPortLayout& ports, TPortPosition bit)
{
    QStringList names;
    for (const TPort& port : ports)
        if (mask.Has(port.*bit))
            names << Ui::Isolated(port.Name);
    return names.join(", ");
}

TVlanPortSettings PortVlansOf(const TVlan8021qTable& table, const TPort& port, TPortPosition bit)
{
    TVlanPortSettings settings;
    settings.Port = port.Index;
    for (const TPropertyVlan8021qPortEntry& vlan : table.Entries)
    {
        if (vlan.UntaggedPorts.Has(port.*bit))
            settings.UntaggedVid = vlan.Vid;
        if (vlan.TaggedPorts.Has(port.*bit))
            settings.TaggedVids.push_back(vlan.Vid);
    }

    if (settings.TaggedVids.empty())
        settings.LinkType = TVlanPortSettings::Access;
    else if (table.HybridPorts.Has(port.*bit))
        settings.LinkType = TVlanPortSettings::Hybrid;
    else if (table.QinqPorts.Has(port.*bit))
        settings.LinkType = TVlanPortSettings::HybridQinq;
    else
        settings.LinkType = TVlanPortSettings::Trunk;
    return settings;
}

std::string VidListText(const std::vector<int>& vids)
{
    std::string text;
    for (const int vid : vids)
        text.append(text.empty() ? "" : ",").append(std::to_string(vid));
    return text;
}

std::optional<std::vector<int>> ParseVidList(std::string_view text)
{
    constexpr std::string_view Separators = ", \t";
    std::vector<int> vids;
    for (size_t start = text.find_first_not_of(Separators); start != text.npos;)
    {
        const size_t end = text.find_first_of(Separators, start);
        const std::optional<int> vid = ParseVid(text.substr(start, end - start));
        if (!vid)
            return std::nullopt;
        vids.push_back(*vid);
        start = text.find_first_not_of(Separators, end);
    }
    return vids;
}

std::optional<std::vector<TVlanPortsRequest>> CollectPortVlans(const std::vector<TVlanPortSettings>& ports)
{
    std::vector<TVlanPortsRequest> requests;
    size_t used = 0;
    for (const TVlanPortSettings& port : ports)
    {
        if (port.ValueCount() > FrameCapacity)
            return std::nullopt;
        if (requests.empty() || used + port.ValueCount() >= RequestLimit)
        {
            requests.emplace_back();
            used = 0;
        }
        requests.back().Ports.push_back(port);
        used += port.ValueCount();
    }
    return requests;
}
