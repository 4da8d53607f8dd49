// The thread that wraps requests in raw frames and sends them on every adapter, in order and at a set pace.
#pragma once

#include "platform/Waiter.h"
#include "transport/SendingAdapter.h"

#include <deque>
#include <mutex>
#include <thread>

// Runs from construction to destruction, on the adapters that could be opened at the start.
class TWinpcapThreadSend
{
public:
    // Called on the send thread, so it must not wait.
    using TErrorHandler = std::function<void(const std::string& text, const std::string& adapter)>;

    // Sends `requestsPerMillisecond`, and at least one.
    TWinpcapThreadSend(uint16_t port, int requestsPerMillisecond, TErrorHandler onError);

    bool HasAdapter() const { return !m_Adapters.empty(); }

    // Returns at once. Without an adapter, or when it does not fit one frame, the request is discarded.
    void Enqueue(uint32_t ip, Intp::TMacAddr mac, Intp::TBytes payload);
    size_t Backlog();

private:
    using TClock = std::chrono::steady_clock;

    struct TListElement
    {
        uint32_t Ip = 0;
        Intp::TMacAddr Mac;
        std::vector<uint8_t> Data;
    };

    void AwaitGateways();
    void Execute(const std::stop_token& stop);
    void WaitUntil(TClock::time_point time);
    void RefreshAdapterInfo();
    void AskGatewaysWhenDue();
    TClock::time_point SendDueRequests();
    std::optional<TListElement> TakeRequest();
    void Transmit(const TListElement& request);

    const uint16_t m_Port;
    const int m_RequestsPerTurn;
    const TErrorHandler m_OnError;

    std::mutex m_Lock;
    std::deque<TListElement> m_Requests;
    // The thread has found the queue empty and needs waking for the next request.
    bool m_Idle = false;

    // The thread's own.
    Platform::TTableWatch m_Tables{Platform::TTables::LinksAddressesAndRoutes};
    std::vector<TSendingAdapter> m_Adapters;
    uint16_t m_Identification = 0;
    TClock::time_point m_TurnEnd;
    int m_SentInTurn = 0;
    TClock::time_point m_NextArpRound;
    unsigned m_ArpRounds = 0;

    Platform::TWaiter m_Waiter;
    std::jthread m_Thread;
};
