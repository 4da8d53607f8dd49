#include "tools/status/Alarm.h"

#include "ui/ProgramFolder.h"
#include "ui/Speaker.h"

#include <QDir>

#include <utility>

namespace Status
{

TAlarm::TAlarm(const TStatusSettings& settings, std::function<bool()> isNeeded)
    : m_Settings(settings), m_IsNeeded(std::move(isNeeded))
{
    m_BeepTimer.Start(std::chrono::seconds(2));
}

QString TAlarm::SoundPath(const QString& setting)
{
    return setting == TStatusSettings().SoundFile ? Ui::ProgramFile(setting) : setting;
}

QString TAlarm::SoundSetting(const QString& path)
{
    const QString own = TStatusSettings().SoundFile;
    return QDir::cleanPath(path) == QDir::cleanPath(Ui::ProgramFile(own)) ? own : path;
}

void TAlarm::EventOnBeepTimerTimer()
{
    const bool isMuted = !m_Settings.BeepAlarm || (m_Settings.UseSoundFile && m_Settings.SoundFile.isEmpty());
    if (isMuted || !m_IsNeeded())
        return Silence();

    if (!std::exchange(m_Sounding, true) && m_Settings.UseSoundFile)
        Ui::Speaker().Play(SoundPath(m_Settings.SoundFile));
    if (!m_Settings.UseSoundFile || Ui::Speaker().HasFailed())
        Ui::Speaker().Beep();
}

void TAlarm::Silence()
{
    if (std::exchange(m_Sounding, false))
        Ui::Speaker().Stop();
}

} // namespace Status
