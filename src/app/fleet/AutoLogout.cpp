#include "app/fleet/AutoLogout.h"

#include "protocol/Requests.h"
#include "protocol/sessions/Basics.h"

using namespace Intp;

namespace
{

constexpr std::chrono::seconds CountdownStep{10};
constexpr std::chrono::seconds KeepAliveInterval{50};

} // namespace

TAutoLogout::TAutoLogout(const TSettings& settings, std::function<TDeviceList()> listedDevices)
    : m_Settings(settings), m_ListedDevices(std::move(listedDevices))
{
    m_AutoLoginoutTimer.Start(CountdownStep);
    m_NeverAutoLoginOut.Start(KeepAliveInterval);
}

void TAutoLogout::AutoLoginoutTimerTimer()
{
    const TDeviceList devices = m_ListedDevices();
    if (!m_Settings.AutoLogout || devices.empty() || !m_Countdown)
        return;
    if (*m_Countdown > 0)
    {
        *m_Countdown -= CountdownStep.count();
        return;
    }

    m_Countdown.reset();
    for (TDevice* device : devices)
        if (device->IsLogin())
            StartLogout(*device, this);
}

// Any request keeps a device from ending the login for inactivity.
void TAutoLogout::NeverAutoLoginOutTimer() const
{
    if (m_Settings.AutoLogout)
        return;
    for (TDevice* device : m_ListedDevices())
        if (device->IsLogin())
            QueryDevice<TSessionBasicsSettingsGet>(device);
}
