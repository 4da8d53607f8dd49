// The page that sets one MSTP instance and shows what the device reports about one.
#pragma once

#include "pages/NativePage.h"

// "1" to "15", each with its number as its code.
Ui::TChoices MstpInstanceChoices();

class TModuleMSTPXstInfo final : public TNativePage
{
public:
    TModuleMSTPXstInfo();

private:
    void Fill(const Intp::TDevice* device) override;
    void EventOnInstanceChange();
    void EventOnApplyClick();

    // No reply changes these four.
    Ui::TComboBox* m_Instance = new Ui::TComboBox(MstpInstanceChoices(), [this] { EventOnInstanceChange(); });
    Ui::TComboBox* m_Mode = new Ui::TComboBox({{1, "Enable"}, {0, "Disable"}});
    Ui::TTextEdit* m_Vlans;
    Ui::TSpinBox* m_BridgePriority;

    Ui::TComboBox* m_ShownInstance = new Ui::TComboBox(MstpInstanceChoices(), [this] { EventOnInstanceChange(); });
    QLabel* m_ShownVlans = Ui::Note();
    QLabel* m_ShownPriority = Ui::Label();
    QLabel* m_RegionalRoot = Ui::Label();
    QLabel* m_PathCost = Ui::Label();
    QLabel* m_RootPort = Ui::Label();
    QWidget* m_Panels;
};
