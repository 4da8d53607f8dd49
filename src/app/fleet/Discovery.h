// Finding devices, and the reads that fill in each one that answers.
#pragma once

#include "pages/ModuleCallback.h"

// Owns the Find replies and every follow-up read.
class TFindHook : public Intp::TWizard
{
public:
    // onFound hears of each answering device that belongs in the tree.
    TFindHook(TModuleCallback& host, std::function<void(Intp::TDevice&)> onFound);

    // Gets ready for Find replies, which may also be made up from a device list.
    void ExpectDevices();
    // Sends a Find request to each target of the discovery filter.
    void FindDevices();

    void OnResult(const Intp::TResult& result) override;

private:
    void FindNameAgainTimeTimer();

    TModuleCallback& m_Host;
    const std::function<void(Intp::TDevice&)> m_OnFound;
    Intp::TTimer m_FindNameAgainTime{[this] { FindNameAgainTimeTimer(); }};
    int m_Retries = 0;
    Intp::TDuration m_NamesFlowUntil{};
};
