// The wizard that gives a group of devices the same ring, coupling and homing ports.
#pragma once

#include "tools/wizards/RoundWizard.h"

class TWizardGroupRGFrame final : public TRoundWizard
{
public:
    TWizardGroupRGFrame();

private:
    void OnDevicesOffered(const Intp::TDeviceList& devices) override;
    TMacList Admit(TMacList highlighted) override;
    void OnRunStepEntered() override;
    void Run() override;
    void OnGuardExpired() override;

    void EventOnSaveClick();

    Ui::TComboBox* m_1stPort = new Ui::TComboBox;
    Ui::TComboBox* m_2ndPort = new Ui::TComboBox;
    Ui::TComboBox* m_CouplingPort = new Ui::TComboBox;
    Ui::TComboBox* m_HomingPort = new Ui::TComboBox;
    // From the first Save on, it is as long as a Save's.
    Intp::TDuration m_ApplyGuard{5000};
};
