// A wizard whose Apply and Save each send one request to all chosen devices, one round at a time.
#pragma once

#include "tools/wizards/GroupRound.h"
#include "tools/wizards/GroupWizard.h"

class TRoundWizard : public TGroupWizard, protected TGroupRound::TListener
{
protected:
    static constexpr Intp::TDuration SaveGuard{15000};

    using TGroupWizard::TGroupWizard;

    void StartRound(const TMacList& macs, Intp::TDuration guard, const TGroupRound::TStarter& starter);
    void StartSaveRound(const TMacList& macs);

    void OnRunStepLeft() override { m_Round.Abandon(); }
    void OnAnswer(Intp::TMacAddr mac, bool isDone) override;
    void OnRoundCompleted() override { SetRunning(false); }

    TGroupRound m_Round{*this};
};
