// The wizard that puts a group of devices on DHCP or gives them consecutive addresses.
#pragma once

#include "netutil/Adapters.h"
#include "tools/wizards/GroupIpPlan.h"
#include "tools/wizards/RoundWizard.h"
#include "ui/AddressEdits.h"

class TWizardGroupIpFrame final : public TRoundWizard
{
public:
    // The station's addresses as they are at that moment.
    using TAddressSource = std::function<TIpMaskList()>;

    explicit TWizardGroupIpFrame(TAddressSource stationAddresses = GetLocalAddresses);

private:
    void OnRunStepEntered() override { EventOnMethodClick(); }
    void Run() override;
    void OnAnswer(Intp::TMacAddr mac, bool isDone) override;
    void OnRoundCompleted() override;
    // The operator gets the controls back, and the silent devices' rows wait for their sessions to end.
    void OnGuardExpired() override { SetRunning(false); }

    QWidget* NewMoveButtons();
    TGroupIpPlan ReadPlan() const;
    // Judges the plan against the station's addresses as they are now. True when it is valid.
    bool ShowPlan();
    void Normalise(Ui::TIpEdit& edit);
    void MovePreviewRow(int distance, bool keepHighlight);
    void EventOnMethodClick();
    void EventOnPreviewSelect();
    void EventOnSaveClick();

    TAddressSource m_StationAddresses;
    QRadioButton* m_Dhcp = Ui::RadioButton("&DHCP Client", [this] { EventOnMethodClick(); });
    QRadioButton* m_Range = Ui::RadioButton("IP &Range:", [this] { EventOnMethodClick(); });
    Ui::TIpEdit* m_IpBegin = new Ui::TIpEdit;
    Ui::TIpEdit* m_IpEnd = new Ui::TIpEdit;
    Ui::TIpEdit* m_Netmask = new Ui::TIpEdit;
    Ui::TIpEdit* m_Gateway = new Ui::TIpEdit;
    QPushButton* m_MoveTop = nullptr;
    QPushButton* m_MoveUp = nullptr;
    QPushButton* m_MoveDown = nullptr;
    QPushButton* m_MoveBottom = nullptr;

    bool m_IsApplying = false; // otherwise the round is a Save
};
