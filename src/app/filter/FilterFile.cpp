#include "app/filter/FilterFile.h"

#include "app/files/FileText.h"
#include "app/files/XmlFile.h"

namespace Filter
{

namespace
{

// Half a million destinations take some 20 MB; past this size a file is taken for one that cannot be read.
constexpr std::uint64_t LargestFilterFile = std::uint64_t{64} << 20;

// The first element of a name gives the value; the others change nothing.
void TakeText(TXmlStream& in, std::optional<QString>& value)
{
    if (!value)
        value = in.ReadText();
}

TMethod MethodOf(int number)
{
    return number >= 0 && number <= 2 ? static_cast<TMethod>(number) : TMethod::RemoteHosts;
}

} // namespace

std::optional<TFilterFile> ReadFilterFile(const std::filesystem::path& path)
{
    TXmlStream in(path, LargestFilterFile);
    TFilterFile file;
    std::optional<QString> method;
    std::optional<QString> rangeChecked;
    // Of the root's first "Discovery", and of its first "Destinations".
    bool inDiscovery = false;
    bool inDestinations = false;
    bool destinationsSeen = false;
    while (in.NextElement())
    {
        const QStringView name = in.Name();
        if (in.Depth() == 2)
        {
            inDiscovery = !file.Destinations && name == u"Discovery";
            inDestinations = false;
            if (inDiscovery)
                file.Destinations.emplace();
        }
        else if (in.Depth() == 3 && inDiscovery)
        {
            inDestinations = !destinationsSeen && name == u"Destinations";
            destinationsSeen = destinationsSeen || inDestinations;
            if (name == u"Method")
                TakeText(in, method);
            else if (name == u"Range_Checked")
                TakeText(in, rangeChecked);
            else if (name == u"Address")
                TakeText(in, file.Address);
            else if (name == u"Mask")
                TakeText(in, file.Mask);
            else if (name == u"BeginAddr")
                TakeText(in, file.Begin);
            else if (name == u"EndAddr")
                TakeText(in, file.End);
        }
        else if (in.Depth() == 4 && inDestinations)
        {
            if (const auto address = in.Attribute(u"IP"))
                file.Destinations->append(address->toString());
        }
    }
    if (!in.IsComplete())
        return std::nullopt;

    if (method)
    {
        const auto number = ParseInteger(method->toStdString());
        if (!number)
            return std::nullopt;
        file.Method = MethodOf(*number);
    }
    if (rangeChecked)
    {
        const auto number = ParseInteger(rangeChecked->toStdString());
        if (!number)
            return std::nullopt;
        file.RangeChecked = *number != 0;
    }
    return file;
}

bool WriteFilterFile(const std::filesystem::path& path, const TFilterFile& file)
{
    TXmlElement root("Config");
    TXmlElement& discovery = root.AddChild("Discovery");
    discovery.AddChild("Method", QString::number(static_cast<int>(file.Method.value_or(TMethod::LocalSubnet))));
    discovery.AddChild("Local_Index", QString::number(file.LocalIndex));
    discovery.AddChild("Address", file.Address.value_or(""));
    discovery.AddChild("Mask", file.Mask.value_or(""));
    discovery.AddChild("Range_Checked", file.RangeChecked.value_or(false) ? "1" : "0");
    discovery.AddChild("BeginAddr", file.Begin.value_or(""));
    discovery.AddChild("EndAddr", file.End.value_or(""));
    TXmlElement& destinations = discovery.AddChild("Destinations");
    for (const QString& address : file.Destinations.value_or(QStringList()))
        destinations.AddChild("Destination").Attributes.append("IP", address);
    return SaveXml(path, root);
}

} // namespace Filter
