#include "app/devicelist/DeviceListFile.h"

#include "app/files/FileText.h"
#include "app/files/XmlFile.h"
#include "netutil/Address.h"
#include "protocol/Packet.h"

namespace
{

// An attribute that is not there leaves the value alone. False for one that cannot be parsed.
template <class T>
bool ReadAttribute(const TXmlElement& element, const QString& name, const auto& parse, T& value)
{
    const auto text = element.Attribute(name);
    if (!text)
        return true;
    const auto parsed = parse(text->trimmed().toStdString());
    if (parsed)
        value = static_cast<T>(*parsed);
    return parsed.has_value();
}

} // namespace

std::optional<std::vector<TListedDevice>> ReadDeviceList(const std::filesystem::path& path)
{
    const auto root = LoadXml(path);
    if (!root)
        return std::nullopt;
    std::vector<TListedDevice> devices;
    const TXmlElement* list = root->Child("Devices");
    if (!list)
        return devices;

    for (const TXmlElement& element : list->Children)
    {
        // A device without an address inherits the one before it.
        TListedDevice device{.Mac = {}, .Address = devices.empty() ? 0 : devices.back().Address};
        if (!ReadAttribute(element, "MacAddr", Intp::TMacAddr::FromString, device.Mac) ||
            !ReadAttribute(element, "Type", ParseInteger, device.TypeId) ||
            !ReadAttribute(element, "Address", ParseIp, device.Address))
            return std::nullopt;
        devices.push_back(device);
    }
    return devices;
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
