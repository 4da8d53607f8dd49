// Finding devices, and the reads that fill in each one that answers.
#pragma once

#include "pages/ModuleCallback.h"

// Owns the Find replies and every follow-up read.
class TFindHook : public Intp::TWizard
{
public:
    explicit TFindHook(TModuleCallback& host) : m_Host(host) {}

    // Gets ready for Find replies, which may also be made up from a device list.
    void ExpectDevices();
    // Sends a Find request to each target of the discovery filter.
    void FindDevices();

    // Whether follow-up replies are coming in a stream, and so filling the send queue.
    bool IsBusy() const { return Intp::Timers().Now() < m_BusyUntil; }

    void OnResult(const Intp::TResult& result) override;

private:
    void FindNameAgainTimeTimer();

    TModuleCallback& m_Host;
    Intp::TTimer m_FindNameAgainTime{[this] { FindNameAgainTimeTimer(); }};
    int m_Retries = 0;
    size_t m_NextToAsk = 0;
    Intp::TDuration m_NamesFlowUntil{};
    Intp::TDuration m_BusyUntil{};
};
