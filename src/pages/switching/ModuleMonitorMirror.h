// The port mirroring pages: any set of ports on the first device generation, one port on the second.
#pragma once

#include "pages/NativePage.h"
#include "ui/EditTable.h"

class TModuleMonitorMirror final : public TNativePage
{
public:
    TModuleMonitorMirror();

private:
    void Fill(const Intp::TDevice* device) override;
    void EventOnClearClick();
    void EventOnApplyClick();

    Ui::TComboBox* m_DestTx = new Ui::TComboBox;
    Ui::TComboBox* m_DestRx = new Ui::TComboBox;
    Ui::TEditTable* m_Table;
};

class TModuleMonitorMirror2 final : public TNativePage
{
public:
    TModuleMonitorMirror2();

private:
    void Fill(const Intp::TDevice* device) override;
    void UpdateControls();
    void EventOnApplyClick();

    Ui::TComboBox* m_Mode = new Ui::TComboBox({"Disabled", "RX", "TX", "Both RX/TX"}, [this] { UpdateControls(); });
    Ui::TComboBox* m_DstPort = new Ui::TComboBox({}, [this] { UpdateControls(); });
    Ui::TComboBox* m_SrcPort = new Ui::TComboBox({}, [this] { UpdateControls(); });
    QPushButton* m_Apply = ApplyButton([this] { EventOnApplyClick(); });
};
