#include "pages/PortLayout.h"

#include "protocol/sessions/Ports.h"
#include "ui/Text.h"

#include <numeric>

using namespace Intp;

namespace
{

std::vector<int> FirstIndexes(int count)
{
    std::vector<int> indexes(std::max(count, 0));
    std::iota(indexes.begin(), indexes.end(), 0);
    return indexes;
}

} // namespace

QString PortCaption(int position)
{
    return QString::asprintf("Port.%02d", position + 1);
}

QString TrunkCaption(int group)
{
    return QString::asprintf("Trunk.%02d", group + 1);
}

TPortLayout TPortLayout::Numbered(const TDevice* device)
{
    TPortLayout layout;
    for (const int index : FirstIndexes(device ? device->GetPortNum() : 0))
        layout.m_Ports.push_back({index, index, layout.m_EntryCount++, PortCaption(index)});
    return layout;
}

TPortLayout TPortLayout::Named(const TDevice* device)
{
    return FromNames(device, FirstIndexes(device ? device->GetPortNum() : 0));
}

TPortLayout TPortLayout::NamedWithTrunks(const TDevice* device)
{
    return FromNames(device, FirstIndexes(device ? device->GetPortTrunkNum() : 0));
}

TPortLayout TPortLayout::NamedOrNumbered(const TDevice* device)
{
    return device && device->GetProperty<TPropertyPortName>().Valid ? Named(device) : Numbered(device);
}

TPortLayout TPortLayout::Configured(const TDevice* device)
{
    if (!device || !device->GetProperty<TPropertyPortConfig>().Valid)
        return {};
    std::vector<int> indexes;
    for (const TPropertyPortConfigEntry& entry : device->GetProperty<TPropertyPortConfig>().Entries)
        indexes.push_back(entry.Port);
    return FromNames(device, indexes);
}

TPortLayout TPortLayout::FromNames(const TDevice* device, const std::vector<int>& indexes)
{
    if (!device || !device->GetProperty<TPropertyPortName>().Valid)
        return {};
    const auto& record = device->GetProperty<TPropertyPortName>();
    TPortLayout layout;
    for (const int index : indexes)
    {
        const int entry = layout.m_EntryCount++;
        // The names may have been read while the device was of a smaller model.
        if (index < std::ssize(record.Names) && !record.IsPlaceholder(index))
            layout.m_Ports.push_back(
                {index, static_cast<int>(layout.m_Ports.size()), entry, Ui::FromDevice(record.Names[index])});
    }
    return layout;
}

TPortLayout TPortLayout::Maskable(TPortPosition bit) const
{
    TPortLayout layout = *this;
    layout.m_Ports = Members(TPortMask::First(TPortMask::Capacity), bit);
    return layout;
}

TPortMask TPortLayout::Mask(TPortPosition bit) const
{
    TPortMask mask;
    for (const TPort& port : m_Ports)
        mask.Set(port.*bit);
    return mask;
}

const TPort* TPortLayout::Find(int position, TPortPosition by) const
{
    const auto found = std::ranges::find(m_Ports, position, by);
    return found == m_Ports.end() ? nullptr : &*found;
}

std::vector<TPort> TPortLayout::Members(TPortMask mask, TPortPosition bit) const
{
    std::vector<TPort> members;
    for (const TPort& port : m_Ports)
        if (mask.Has(port.*bit))
            members.push_back(port);
    return members;
}

Ui::TChoices TPortLayout::NameChoices(TPortPosition code) const
{
    Ui::TChoices choices;
    for (const TPort& port : m_Ports)
        choices.emplace_back(port.*code, port.Name);
    return choices;
}

Ui::TChoices TPortLayout::RowChoices(TPortPosition code) const
{
    Ui::TChoices choices;
    for (const TPort& port : m_Ports)
        choices.emplace_back(port.*code, PortCaption(port.Row));
    return choices;
}
