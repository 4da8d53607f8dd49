#include "app/fleet/RefusalNotice.h"

#include "ui/Messages.h"
#include "ui/Text.h"

using namespace std::chrono_literals;

namespace
{

// Long enough for the replies to one Discovery to be counted together.
constexpr auto CountingTime = 1s;

} // namespace

void TRefusalNotice::OnDeviceRefused(Intp::TMacAddr mac)
{
    if (!std::exchange(m_IsOpen, true) && !m_IsPending)
    {
        m_IsPending = true;
        m_Timer.StartOnce(CountingTime);
    }
    if (m_IsPending)
        m_Refused.insert(mac);
}

void TRefusalNotice::Tell()
{
    m_IsPending = false;
    const size_t count = std::exchange(m_Refused, {}).size();
    const QString refused =
        count == 1 ? QString("1 device that answered was") : QString("%1 devices that answered were").arg(count);
    Ui::ShowWarning(QString("%1 lists at most %2 devices, so %3 not listed.")
                        .arg(Ui::ProductName)
                        .arg(Intp::MaxDevices)
                        .arg(refused));
}
