// A wizard's two lists, of the devices that can still be chosen and of the chosen ones, and the buttons between them.
#pragma once

#include "pages/system/transfer/TransferNames.h"
#include "tools/wizards/WizardList.h"

#include <unordered_map>

class QPushButton;

// A device as it was when the wizard listed it.
struct TWizardItemData
{
    explicit TWizardItemData(const Intp::TDevice& device);

    Intp::TMacAddr Mac;
    int TypeIndex;
    Transfer::TDeviceLabel Label;
};

class TDeviceChooser : public QWidget
{
public:
    TDeviceChooser(bool showsVersions, TWizardSortState& sortState);

    // Given the highlighted devices, returns those that may be chosen.
    std::function<TMacList(TMacList)> Admit;
    std::function<void()> OnChosenChanged;

    // Starts afresh, with nothing chosen.
    void Offer(const Intp::TDeviceList& devices);

    TMacList Chosen() const { return m_Selected->Macs(); }
    bool HasChosen() const { return m_Selected->RowCount() > 0; }
    const TWizardItemData& Item(Intp::TMacAddr mac) const { return m_Items.at(mac); }
    Ui::TRow RowOf(Intp::TMacAddr mac) const;
    void ClearOfferedHighlight() { m_ToSelect->clearSelection(); }
    void SetChosenIp(Intp::TMacAddr mac, const QString& ip);

private:
    void EventOnSelectClick();
    void EventOnUnselectClick();
    void MoveItems(const TMacList& macs, TWizardList& from, TWizardList& to);
    void UpdateButtons();

    const bool m_ShowsVersions;
    std::unordered_map<Intp::TMacAddr, TWizardItemData> m_Items;
    TWizardList* m_ToSelect;
    TWizardList* m_Selected;
    QPushButton* m_Select;
    QPushButton* m_SelectAll;
    QPushButton* m_Unselect;
    QPushButton* m_UnselectAll;
};
