// Tells the operator, once in each spell, that the full device registry is turning away devices that answered, or the
// devices of status monitor rows that it would bring back.
#pragma once

#include "protocol/Device.h"
#include "protocol/Timers.h"

#include <unordered_map>

class TRefusalNotice : private Intp::TRefusalCallback
{
public:
    TRefusalNotice() { Intp::SetRefusalCallback(this); }
    TRefusalNotice(const TRefusalNotice&) = delete;
    TRefusalNotice& operator=(const TRefusalNotice&) = delete;
    ~TRefusalNotice() override { Intp::SetRefusalCallback(nullptr); }

private:
    // The first refusal of a spell is told a moment later, with the number of devices refused by then.
    void OnDeviceRefused(Intp::TMacAddr mac, Intp::TAdmission why) override;
    // A delete has made room, so that the next refusal begins a new spell.
    void OnRoomForDevices() override { m_IsOpen = false; }
    void Tell();

    bool m_IsOpen = false;
    // Begun and not told yet.
    bool m_IsPending = false;
    // A device that answers again is counted once; one that a row would bring back counts as the row's.
    std::unordered_map<Intp::TMacAddr, Intp::TAdmission> m_Refused;
    Intp::TTimer m_Timer{[this] { Tell(); }};
};
