// Sends one request to each device of a group and follows the answers, under a guard timer.
#pragma once

#include "protocol/Session.h"

#include <unordered_map>

class TGroupRound final : private Intp::TWizard
{
public:
    class TListener
    {
    public:
        virtual ~TListener() = default;
        // Once for each device. One that is deleted, or whose session does not start, has failed.
        virtual void OnAnswer(Intp::TMacAddr mac, bool isDone) = 0;
        // The last device that was waited for has its answer.
        virtual void OnRoundCompleted() = 0;
        // The round goes on unless the listener ends it.
        virtual void OnGuardExpired() = 0;
    };

    using TStarter = std::function<Intp::TSessionId(Intp::TDevice& device, size_t position, Intp::TWizard* owner)>;

    explicit TGroupRound(TListener& listener) : m_Listener(listener) {}

    // Takes the place of the previous round, and serves the last device first. False when no session started.
    bool Start(const std::vector<Intp::TMacAddr>& macs, Intp::TDuration guard, const TStarter& starter);
    // Fails the devices that have not answered yet.
    void GiveUp();
    // Stops listening. The sessions go on, so that the main window still learns what the devices did.
    void Abandon();

private:
    void OnResult(const Intp::TResult& result) override;
    void EventOnDeviceDeleted(Intp::TMacAddr mac);
    void Answer(Intp::TMacAddr mac, bool isDone);

    TListener& m_Listener;
    std::unordered_map<Intp::TMacAddr, Intp::TSessionId> m_Awaited;
    std::unordered_multimap<Intp::TMacAddr, Intp::TSessionId> m_Abandoned;
    Intp::TTimer m_ErrorTime{[this] { m_Listener.OnGuardExpired(); }};
    Intp::TDeletionWatch m_Deletions{[this](Intp::TMacAddr mac) { EventOnDeviceDeleted(mac); }};
};
