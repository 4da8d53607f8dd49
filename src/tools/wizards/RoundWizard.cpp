#include "tools/wizards/RoundWizard.h"

#include "protocol/sessions/Basics.h"

using namespace Intp;

void TRoundWizard::StartRound(const TMacList& macs, TDuration guard, const TGroupRound::TStarter& starter)
{
    Preview().ClearPictures();
    SetRunning(m_Round.Start(macs, guard, starter));
}

void TRoundWizard::StartSaveRound(const TMacList& macs)
{
    StartRound(macs, SaveGuard,
               [](TDevice& device, size_t, TWizard* owner) { return StartSession<TSessionBasicsSave>(device, owner); });
}

void TRoundWizard::OnAnswer(TMacAddr mac, bool isDone)
{
    Preview().SetPictureOf(mac, isDone ? Ui::TPicture::Done : Ui::TPicture::Failed);
}
