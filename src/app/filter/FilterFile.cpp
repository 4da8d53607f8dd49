#include "app/filter/FilterFile.h"

#include "app/files/FileText.h"
#include "app/files/XmlFile.h"

namespace Filter
{

namespace
{

std::optional<QString> ChildText(const TXmlElement& parent, const QString& name)
{
    const TXmlElement* child = parent.Child(name);
    return child ? std::optional(child->Text) : std::nullopt;
}

TMethod MethodOf(int number)
{
    return number >= 0 && number <= 2 ? static_cast<TMethod>(number) : TMethod::RemoteHosts;
}

} // namespace

std::optional<TFilterFile> ReadFilterFile(const std::filesystem::path& path)
{
    const auto root = LoadXml(path);
    if (!root)
        return std::nullopt;
    TFilterFile file;
    const TXmlElement* discovery = root->Child("Discovery");
    if (!discovery)
        return file;

    if (const auto text = ChildText(*discovery, "Method"))
    {
        const auto number = ParseInteger(text->toStdString());
        if (!number)
            return std::nullopt;
        file.Method = MethodOf(*number);
    }
    if (const auto text = ChildText(*discovery, "Range_Checked"))
    {
        const auto number = ParseInteger(text->toStdString());
        if (!number)
            return std::nullopt;
        file.RangeChecked = *number != 0;
    }
    file.Address = ChildText(*discovery, "Address");
    file.Mask = ChildText(*discovery, "Mask");
    file.Begin = ChildText(*discovery, "BeginAddr");
    file.End = ChildText(*discovery, "EndAddr");

    file.Destinations.emplace();
    if (const TXmlElement* destinations = discovery->Child("Destinations"))
        for (const TXmlElement& destination : destinations->Children)
            if (const auto address = destination.Attribute("IP"))
                file.Destinations->append(*address);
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
