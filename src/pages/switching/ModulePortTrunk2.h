// The trunk pages of the devices that report what LACP has negotiated: groups, LACP activity and aggregators.
#pragma once

#include "pages/PortLayout.h"
#include "pages/TablePage.h"
#include "protocol/sessions/Trunks.h"
#include "ui/PortChecks.h"

#include <QScrollArea>

class TModulePortTrunk2 final : public TNativePage
{
public:
    TModulePortTrunk2();

private:
    struct TStrip
    {
        Ui::TComboBox* Lacp = new Ui::TComboBox({"Disable", "Enable"});
        Ui::TSpinBox* WorkPorts = new Ui::TSpinBox(0, UINT8_MAX);
        Ui::TPortChecks* Members = new Ui::TPortChecks("Member Ports");
    };

    void Fill(const Intp::TDevice* device) override;
    void EventOnMemberClick(size_t group, int port);
    void EventOnApplyClick();

    QScrollArea* m_ScrollBox = new QScrollArea;
    std::vector<TStrip> m_Strips;
    int m_MemberLimit = 0;
};

class TModulePortTrunkActivity final : public TNativePage
{
public:
    TModulePortTrunkActivity();

private:
    void Fill(const Intp::TDevice* device) override;
    void EventOnApplyClick();

    Ui::TTable* m_List = new Ui::TTable("Ports", {"Port No.", "LACP State Activity"});
    QPushButton* m_Apply = ApplyButton([this] { EventOnApplyClick(); });
    TPortLayout m_Layout;
    // As read: the Set has to carry the groups too.
    Intp::TTrunk2Request m_Table;
};

class TModulePortTrunkStatus2 final : public TTablePage
{
public:
    TModulePortTrunkStatus2();

    int Refresh(bool full) override;

private:
    Ui::TRows ReadRows(const Intp::TDevice& device) override;
};
