// Tells the operator, once in each spell, that the full device registry is turning away devices that answered.
#pragma once

#include "protocol/Device.h"
#include "protocol/Timers.h"

#include <unordered_set>

class TRefusalNotice : private Intp::TRefusalCallback
{
public:
    TRefusalNotice() { Intp::SetRefusalCallback(this); }
    TRefusalNotice(const TRefusalNotice&) = delete;
    TRefusalNotice& operator=(const TRefusalNotice&) = delete;
    ~TRefusalNotice() override { Intp::SetRefusalCallback(nullptr); }

private:
    // The first refusal of a spell is told a moment later, with the number of devices refused by then.
    void OnDeviceRefused(Intp::TMacAddr mac) override;
    // A delete has made room, so that the next refusal begins a new spell.
    void OnRoomForDevices() override { m_IsOpen = false; }
    void Tell();

    bool m_IsOpen = false;
    // Begun and not told yet.
    bool m_IsPending = false;
    // A device that answers again is counted once.
    std::unordered_set<Intp::TMacAddr> m_Refused;
    Intp::TTimer m_Timer{[this] { Tell(); }};
};
