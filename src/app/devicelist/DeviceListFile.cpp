#include "app/devicelist/DeviceListFile.h"

#include "app/files/FileText.h"
#include "app/files/XmlFile.h"
#include "netutil/Address.h"
#include "protocol/Dispatcher.h"
#include "protocol/Packet.h"

#include <unordered_map>
#include <unordered_set>

namespace
{

// A list of the registry's 10,000 devices takes under a megabyte. Larger lists are read too, since only what can still
// change the registry is kept of them; past this size a file is taken for one that cannot be read.
constexpr std::uint64_t LargestDeviceList = std::uint64_t{256} << 20;

// An attribute that is not there leaves the value alone. False for one that cannot be parsed.
template <class T>
bool ReadAttribute(const TXmlStream& in, QStringView name, const auto& parse, T& value)
{
    const auto text = in.Attribute(name);
    if (!text)
        return true;
    const QByteArray bytes = text->trimmed().toUtf8();
    const auto parsed = parse(std::string_view(bytes.constData(), bytes.size()));
    if (parsed)
        value = static_cast<T>(*parsed);
    return parsed.has_value();
}

// Keeps a file's first entries as they stand, as many as the registry can hold devices. Past them, an entry is kept
// only for a device that the registry holds or would still take, and only the last one for each device, in the place
// where the device is first named past them. The registry then takes the same devices in the same order as if every
// entry were queued, and each ends as its last entry says. At most three times the cap are kept.
class TListedDevices
{
public:
    explicit TListedDevices(const TIsRegistered& isRegistered) : m_IsRegistered(isRegistered) {}

    void Add(const TListedDevice& device)
    {
        // Asked of every entry, so that the devices that the first entries name are known past them.
        const bool changesRegistry = ChangesRegistry(device.Mac);
        if (m_Devices.size() < Intp::MaxDevices)
            m_Devices.push_back(device);
        else if (changesRegistry)
        {
            const auto [slot, isFirst] = m_LaterSlot.try_emplace(device.Mac, m_Devices.size());
            if (isFirst)
                m_Devices.push_back(device);
            else
                m_Devices[slot->second] = device;
        }
    }

    std::vector<TListedDevice> Take() { return std::move(m_Devices); }

private:
    // One of the devices that the file names first, as many as the registry can take, or one that it holds.
    bool ChangesRegistry(const Intp::TMacAddr& mac)
    {
        if (mac.IsZero() || mac.IsBroadcast())
            return false;
        if (m_Named.size() < Intp::MaxDevices)
            m_Named.insert(mac);
        return m_Named.contains(mac) || (m_IsRegistered && m_IsRegistered(mac));
    }

    const TIsRegistered& m_IsRegistered;
    std::unordered_set<Intp::TMacAddr> m_Named;
    // Where each device kept past the first entries stands.
    std::unordered_map<Intp::TMacAddr, std::size_t> m_LaterSlot;
    std::vector<TListedDevice> m_Devices;
};

} // namespace

std::optional<std::vector<TListedDevice>> ReadDeviceList(const std::filesystem::path& path,
                                                         const TIsRegistered& isRegistered)
{
    TXmlStream in(path, LargestDeviceList);
    TListedDevices devices(isRegistered);
    // A device without an address inherits the one before it.
    std::uint32_t address = 0;
    bool listSeen = false;
    bool inList = false;
    while (in.NextElement())
    {
        // The devices are the children of the root's first "Devices", whatever their names.
        if (in.Depth() == 2)
        {
            inList = !listSeen && in.Name() == u"Devices";
            listSeen = listSeen || inList;
        }
        if (in.Depth() != 3 || !inList)
            continue;

        TListedDevice device{.Mac = {}, .Address = address};
        if (!ReadAttribute(in, u"MacAddr", Intp::TMacAddr::FromString, device.Mac) ||
            !ReadAttribute(in, u"Type", ParseInteger, device.TypeId) ||
            !ReadAttribute(in, u"Address", ParseIp, device.Address))
            return std::nullopt;
        address = device.Address;
        devices.Add(device);
    }
    if (!in.IsComplete())
        return std::nullopt;
    return devices.Take();
}

bool WriteDeviceList(const std::filesystem::path& path, std::span<const TListedDevice> devices)
{
    TXmlElement root("Config");
    TXmlElement& list = root.AddChild("Devices");
    for (const TListedDevice& device : devices)
    {
        QXmlStreamAttributes& attributes = list.AddChild("Device").Attributes;
        attributes.append("MacAddr", QString::fromStdString(device.Mac.ToString()));
        attributes.append("Type", QString::number(static_cast<std::int32_t>(device.TypeId)));
        attributes.append("Address", QString::fromStdString(IpToText(device.Address)));
    }
    return SaveXml(path, root);
}

std::vector<std::uint8_t> MakeFindReply(const TListedDevice& device)
{
    Intp::TWriter out;
    Intp::TPacketHeader{.Command = 0, .Status = Intp::stOk, .Length = 20, .Mac = device.Mac}.Encode(out);
    out.U32Le(device.TypeId); // so that a big-endian reading gives the type's key
    out.U32Le(device.Address);
    return out.Release();
}
