// Finds out whether silent devices were replaced: whether another MAC address now answers for their IP address.
#pragma once

#include "tools/status/Monitor.h"

namespace Status
{

class TRedetection
{
public:
    // The hook hears the replies to the Find that a new device is sent.
    TRedetection(TMonitor& monitor, Intp::TWizard& findHook) : m_Monitor(monitor), m_FindHook(findHook) {}

    // Takes a second, however many devices are silent. Does nothing while it is under way.
    void Start();

private:
    std::vector<uint32_t> SuspectAddresses() const;
    void AskNeighbours();
    void AdoptSuccessors();

    TMonitor& m_Monitor;
    Intp::TWizard& m_FindHook;
    std::vector<Intp::TMacAddr> m_Suspects;
    Intp::TTimer m_AskTimer{[this] { AskNeighbours(); }};
    Intp::TTimer m_AdoptTimer{[this] { AdoptSuccessors(); }};
};

} // namespace Status
