// Sounds for as long as something is wrong: the operator's sound file over and over, or a beep every two seconds.
#pragma once

#include "protocol/Timers.h"
#include "tools/ToolSettings.h"

namespace Status
{

class TAlarm
{
public:
    TAlarm(const TStatusSettings& settings, std::function<bool()> isNeeded);
    ~TAlarm() { Silence(); }

    // For a change of the settings: an alarm that is still wanted starts again, from a freshly opened file.
    void Silence();

    // The sound that comes with the program is named without its folder.
    static QString SoundPath(const QString& setting);
    // The setting for a sound file: the program's own sound, also when given with its folder, by its name alone.
    static QString SoundSetting(const QString& path);

private:
    void EventOnBeepTimerTimer();

    const TStatusSettings& m_Settings;
    const std::function<bool()> m_IsNeeded;
    bool m_Sounding = false;
    Intp::TTimer m_BeepTimer{[this] { EventOnBeepTimerTimer(); }};
};

} // namespace Status
