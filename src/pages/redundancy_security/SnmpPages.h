// The pages of the SNMP agent: its version, its communities and the receivers of its traps.
#pragma once

#include "pages/redundancy_security/AgentControls.h"
#include "pages/redundancy_security/EntryListPage.h"
#include "protocol/sessions/Snmp.h"
#include "ui/EditTable.h"

class TModuleSnmp final : public TNativePage
{
public:
    TModuleSnmp();

private:
    void Fill(const Intp::TDevice* device) override;
    void EventOnApplyClick();

    Ui::TComboBox* m_Version;
    QPushButton* m_Apply = ApplyButton([this] { EventOnApplyClick(); });
};

class TModuleSnmpCommunity final : public TNativePage
{
public:
    TModuleSnmpCommunity();

private:
    void Fill(const Intp::TDevice* device) override;
    void EventOnApplyClick();

    Ui::TEditTable* m_ListView;
    QPushButton* m_Apply = ApplyButton([this] { EventOnApplyClick(); });
};

class TModuleSnmpTrap final : public TEntryListPage<Intp::TPropertySnmpTrapEntry>
{
public:
    TModuleSnmpTrap();

private:
    using TEntry = Intp::TPropertySnmpTrapEntry;

    std::vector<TEntry> ReadEntries(const Intp::TDevice* device) override;
    Ui::TRow RowOf(const TEntry& entry, int number) const override;
    void ShowEntry(const TEntry& entry) override;
    std::optional<TEntry> TypedEntry() const override;
    bool IsSame(const TEntry& listed, const TEntry& typed) const override { return listed.ServerIp == typed.ServerIp; }
    void Add(const TEntry& entry) override;
    void Remove(const TEntry& entry) override;

    TServerIpEdit* m_ServerIp = new TServerIpEdit;
    Ui::TTextEdit* m_Community = new Ui::TTextEdit(Intp::SnmpCommunitySize);
    QRadioButton* m_V1 = Ui::RadioButton("V1");
    QRadioButton* m_V2C = Ui::RadioButton("V2c");
};
