#include "pages/redundancy_security/SnmpPages.h"

#include "protocol/TypeWord.h"
#include "ui/Text.h"

using namespace Intp;
using namespace Ui;

// Version

namespace
{

bool RunsAllVersions(const TDevice* device)
{
    return device && IsSecondGeneration(device->GetType());
}

TChoices VersionChoices(const TDevice* device)
{
    TChoices choices{"SNMP V1/V2c", "SNMP V3"};
    if (RunsAllVersions(device))
        choices.emplace_back(TSnmpSettings::V1V2cV3, "SNMP V1/V2C/V3");
    return choices;
}

} // namespace

TModuleSnmp::TModuleSnmp()
    : TNativePage("SNMP", TReadPlan::Of<TSessionSnmpGet>()), m_Version(new TComboBox(VersionChoices(nullptr)))
{
    Column{Form{{"Agent &Version:", m_Version}}, Stretch{}, Buttons{m_Apply}}.Fill(this);
}

void TModuleSnmp::Fill(const TDevice* device)
{
    if (!device)
        return;
    m_Version->SetChoices(VersionChoices(device));
    m_Version->SetCode(RecordOr<TPropertySnmp>(device).Version);
}

void TModuleSnmp::EventOnApplyClick()
{
    const TSnmpSettings settings{m_Version->Code()};
    for (TDevice* device : SelectedDevices())
        if (settings.Version != TSnmpSettings::V1V2cV3 || RunsAllVersions(device))
            StartSession<TSessionSnmpSet>(*device, nullptr, settings);
}

// Communities

TModuleSnmpCommunity::TModuleSnmpCommunity() : TNativePage("Community", TReadPlan::Of<TSessionSnmpCommunityGet>())
{
    m_ListView = new TEditTable("Communities",
                                {TColumn::Fixed(""), TColumn::Text("Community String", "&Community:", NoTypingLimit),
                                 TColumn::Choice("Privilege", "&Privilege:", {"Read Only", "Read And Write"})});
    Column{m_ListView, Buttons{m_Apply}}.Fill(this);
}

void TModuleSnmpCommunity::Fill(const TDevice* device)
{
    TPropertySnmpCommunity record = RecordOr<TPropertySnmpCommunity>(device);
    record.Entries.resize(device ? device->GetModel().SnmpCommunityNum : 0);

    std::vector<TValues> rows;
    rows.reserve(record.Entries.size());
    for (const TPropertySnmpCommunityEntry& entry : record.Entries)
        rows.push_back({rows.size(), entry.Community, entry.Privilege});
    m_ListView->SetRows(std::move(rows));
    // The empty rows of a failed read would erase every community.
    m_Apply->setEnabled(record.Valid);
}

void TModuleSnmpCommunity::EventOnApplyClick()
{
    enum
    {
        CommunityColumn = 1,
        PrivilegeColumn
    };

    TSessionSnmpCommunitySet::TRequest request;
    for (int row = 0; row < m_ListView->RowCount(); ++row)
        request.Entries.push_back({.Community = m_ListView->Bytes(row, CommunityColumn),
                                   .Privilege = static_cast<int>(m_ListView->Number(row, PrivilegeColumn))});
    ApplySelected<TSessionSnmpCommunitySet>(request);
}

// Traps

TModuleSnmpTrap::TModuleSnmpTrap()
    : TEntryListPage("Trap Settings", TReadPlan::Of<TSessionSnmpTrapGet>(),
                     {"", "Server IP", "Community", "Trap Version"}, "&Delete")
{
    m_List->SortWithColumnDirections();
    SetInputs(Form{{"Server &IP:", m_ServerIp}, {"&Community:", m_Community}, {"&Trap Version:", Row{m_V1, m_V2C}}});
}

auto TModuleSnmpTrap::ReadEntries(const TDevice* device) -> std::vector<TEntry>
{
    ShowEntry({});
    return RecordOr<TPropertySnmpTrap>(device).Entries;
}

TRow TModuleSnmpTrap::RowOf(const TEntry& entry, int number) const
{
    return {TCell::Number(number), TCell::Ip(entry.ServerIp), DeviceText(entry.Community),
            entry.Version == TEntry::V1 ? "V1" : "V2c"};
}

void TModuleSnmpTrap::ShowEntry(const TEntry& entry)
{
    m_ServerIp->SetIp(entry.ServerIp);
    m_Community->SetBytes(entry.Community);
    (entry.Version == TEntry::V1 ? m_V1 : m_V2C)->setChecked(true);
}

auto TModuleSnmpTrap::TypedEntry() const -> std::optional<TEntry>
{
    if (!m_ServerIp->IsValid() || m_Community->text().isEmpty())
        return std::nullopt;
    return TEntry{m_ServerIp->Address(), m_Community->Bytes(), m_V1->isChecked() ? TEntry::V1 : TEntry::V2c};
}

void TModuleSnmpTrap::Add(const TEntry& entry)
{
    ApplySelected<TSessionSnmpTrapAdd>(entry);
}

void TModuleSnmpTrap::Remove(const TEntry& entry)
{
    ApplySelected<TSessionSnmpTrapDel>({entry.ServerIp});
}
