#include "app/fleet/RefusalNotice.h"

#include "ui/Messages.h"
#include "ui/Text.h"

#include <algorithm>
#include <ranges>

using namespace std::chrono_literals;

namespace
{

// Long enough for the replies to one Discovery to be counted together.
constexpr auto CountingTime = 1s;

} // namespace

void TRefusalNotice::OnDeviceRefused(Intp::TMacAddr mac, Intp::TAdmission why)
{
    if (!std::exchange(m_IsOpen, true) && !m_IsPending)
    {
        m_IsPending = true;
        m_Timer.StartOnce(CountingTime);
    }
    if (!m_IsPending)
        return;
    Intp::TAdmission& counted = m_Refused.try_emplace(mac, why).first->second;
    if (why == Intp::TAdmission::Restored)
        counted = why;
}

void TRefusalNotice::Tell()
{
    m_IsPending = false;
    const auto refused = std::exchange(m_Refused, {});
    const auto restored = size_t(std::ranges::count(refused | std::views::values, Intp::TAdmission::Restored));
    const size_t answered = refused.size() - restored;
    QStringList what;
    if (answered > 0)
        what << (answered == 1 ? QString("1 device that answered was not listed")
                               : QString("%1 devices that answered were not listed").arg(answered));
    if (restored > 0)
        what << (restored == 1
                     ? QString("1 device of the status monitor's list was not brought back")
                     : QString("%1 devices of the status monitor's list were not brought back").arg(restored));
    Ui::ShowWarning(QString("%1 lists at most %2 devices, so %3.")
                        .arg(Ui::ProductName)
                        .arg(Intp::MaxDevices)
                        .arg(what.join(", and ")));
}
