#include "pages/redundancy_security/RedundancyGuard.h"

#include "protocol/Device.h"
#include "ui/Messages.h"

using namespace Intp;

void TRedundancyGuard::Follow(const TDevice* device)
{
    if (!device)
        return;
    const auto& record = device->GetProperty<TPropertyRedundancy>();
    m_RunningType = record.Valid ? record.RedundancyType : TPropertyRedundancy::None;
}

bool TRedundancyGuard::AllowsSwitchingOn() const
{
    if (m_RunningType == TPropertyRedundancy::None || m_RunningType == m_OwnType)
        return true;
    Ui::ShowMessage("Another redundancy function is running. Only one could be run at the same time.");
    return false;
}
