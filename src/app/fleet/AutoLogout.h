// What becomes of open logins while the operator does nothing: they are closed after a while, or else kept alive.
#pragma once

#include "app/settings/Settings.h"

// Owns its logout requests, so that their results can be told from those of the operator's.
class TAutoLogout : public Intp::TWizard
{
public:
    TAutoLogout(const TSettings& settings, std::function<Intp::TDeviceList()> listedDevices);

    void RestartCountdown() { m_Countdown = m_Settings.AutoLogoutTime; }

    void OnResult(const Intp::TResult&) override {}

private:
    void AutoLoginoutTimerTimer();
    void NeverAutoLoginOutTimer() const;

    const TSettings& m_Settings;
    const std::function<Intp::TDeviceList()> m_ListedDevices;
    // Seconds; nothing once the logout is done.
    std::optional<int> m_Countdown = 0;
    Intp::TTimer m_AutoLoginoutTimer{[this] { AutoLoginoutTimerTimer(); }};
    Intp::TTimer m_NeverAutoLoginOut{[this] { NeverAutoLoginOutTimer(); }};
};
