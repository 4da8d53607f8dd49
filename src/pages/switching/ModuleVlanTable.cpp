#include "pages/switching/ModuleVlanTable.h"

#include "pages/switching/VlanPorts.h"
#include "protocol/sessions/Ports.h"
#include "ui/Messages.h"

using namespace Intp;
using namespace Ui;

namespace
{

// The mode decides which table is read.
TReadPlan Plan(const TReadPlan::TRead& read8021q)
{
    TReadPlan plan;
    plan.OnFull<TSessionPortNameGet, TSessionPortConfigGet, TSessionVlanGet>()
        .OnPlain<TSessionPortNameGet, TSessionPortConfigGet>()
        .RedrawOn<TSessionVlanPortGet, TSessionVlan8021qPortGet>()
        .After<TSessionVlanGet>([read8021q](TDevice& device) {
            const auto& record = device.GetProperty<TPropertyVlan>();
            if (!record.Valid || record.Mode == TVlanSettings::Disabled)
                return 0;
            return record.Mode == TVlanSettings::PortBased ? QueryDevice<TSessionVlanPortGet>(&device)
                                                           : read8021q(device);
        });
    // A plain refresh waits for no reply: the page is redrawn from the stored tables.
    plan.Plain.emplace_back([](TDevice&) { return 0; });
    return plan;
}

void AddRow(TRows& rows, int vid, const QString& untagged, const QString& tagged)
{
    rows.push_back({TCell::Number(std::ssize(rows) + 1), TCell::Number(vid), untagged, tagged});
}

TRows PortBasedRows(const TDevice& device)
{
    const TPortLayout ports = TPortLayout::NamedWithTrunks(&device);
    TRows rows;
    if (const auto& table = device.GetProperty<TPropertyVlanPort>(); table.Valid)
        for (const TPropertyVlanPortEntry& group : table.Entries)
            AddRow(rows, group.Vid, PortMaskText(group.Ports, ports, &TPort::Index), {});
    return rows;
}

TRows Ieee8021qRows(const TDevice& device, const TVlan8021qTable& table)
{
    // Bits that go by rows mean those of the port page, which lists the configured ports.
    const TPortPosition bit = Vlan8021qBit(device);
    const TPortLayout ports =
        bit == &TPort::Row ? TPortLayout::Configured(&device) : TPortLayout::NamedWithTrunks(&device);
    TRows rows;
    if (table.Valid)
        for (const TPropertyVlan8021qPortEntry& vlan : table.Entries)
            AddRow(rows, vlan.Vid, PortMaskText(vlan.UntaggedPorts, ports, bit),
                   PortMaskText(vlan.TaggedPorts, ports, bit));
    return rows;
}

} // namespace

template <class TGet>
TVlanTablePage::TVlanTablePage(std::type_identity<TGet>)
    : TTablePage("VLAN Table", Plan(TReadPlan::Read<TGet>), {"", "VLAN ID", "Untagged Ports", "Tagged Ports"}),
      m_TableOf(Vlan8021qTableOf<TGet>)
{}

TRows TVlanTablePage::ReadRows(const TDevice& device)
{
    const auto* record = ValidRecord<TPropertyVlan>(&device);
    if (!record)
        return {};
    if (record->Mode == TVlanSettings::PortBased)
        return PortBasedRows(device);
    if (record->Mode == TVlanSettings::Ieee8021q)
        return Ieee8021qRows(device, m_TableOf(device));
    ShowMessage("VLAN Not Enabled!");
    return {};
}

TModuleVlanTable::TModuleVlanTable() : TVlanTablePage(std::type_identity<TSessionVlan8021qPortGet>()) {}

TModuleVlanTable2::TModuleVlanTable2() : TVlanTablePage(std::type_identity<TSessionVlan8021qPort2Get>()) {}
