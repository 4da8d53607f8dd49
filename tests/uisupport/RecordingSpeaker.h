// Stands in for the speaker while it lives.
#pragma once

#include "ui/Speaker.h"

class TRecordingSpeaker : public Ui::TSpeaker
{
public:
    TRecordingSpeaker() : m_Previous(Ui::SetSpeaker(this)) {}
    ~TRecordingSpeaker() override { Ui::SetSpeaker(m_Previous); }

    int Beeps = 0;
    int Starts = 0;
    // The file that is playing, if any.
    QString Playing;
    bool CannotPlay = false;

private:
    void Beep() override { ++Beeps; }
    void Stop() override { Playing.clear(); }
    bool HasFailed() const override { return CannotPlay; }

    void Play(const QString& path) override
    {
        ++Starts;
        Playing = path;
    }

    Ui::TSpeaker* m_Previous;
};
