// What a session's result means for the program as a whole: notices, unsaved changes and the auto-logout countdown.
#pragma once

#include "app/fleet/AutoLogout.h"

class TResultRules
{
public:
    using TNoticeSink = std::function<void(std::string_view)>;

    TResultRules(TAutoLogout& autoLogout, std::function<int()> deviceCount, TNoticeSink showNotice);

    // For a result whose device exists. False when it is to go no further, to neither page nor owner.
    bool Apply(const Intp::TResult& result);

    // The device has accepted a change, which most models lose at a restart unless it is saved to flash.
    void NoteChange(const Intp::TDevice& device);
    // One flag stands for all devices.
    bool HasUnsavedChanges() const { return m_Unsaved; }

private:
    // The moment until which a kind of notice stays silent.
    using TThrottle = Intp::TDuration;

    void OnSuccess(Intp::TDevice& device, std::string_view name);
    void OnRefused(const Intp::TResult& result);
    void Show(std::string_view notice, TThrottle& throttle);
    void ShowUnlessThrottled(std::string_view notice, TThrottle& throttle);

    TAutoLogout& m_AutoLogout;
    const std::function<int()> m_DeviceCount;
    const TNoticeSink m_ShowNotice;
    bool m_Unsaved = false;
    TThrottle m_UnShowMSGTime{};
    TThrottle m_LoginSuccessTime{};
};
