// The sounds of the alarm. A computer without audio stays silent.
#pragma once

#include <QString>

namespace Ui
{

class TSpeaker
{
public:
    virtual ~TSpeaker() = default;

    // 341 Hz for 100 ms.
    virtual void Beep() = 0;

    // Plays a file over and over.
    virtual void Play(const QString& path) = 0;
    virtual void Stop() = 0;
    // Whether the file last given cannot be played, which may turn out only a moment later.
    virtual bool HasFailed() const = 0;
};

// Null stands for the real speaker. Returns the one that was in use.
TSpeaker* SetSpeaker(TSpeaker* speaker);
TSpeaker& Speaker();

} // namespace Ui
