// The thread that wraps requests in raw frames and sends them on every adapter, in order and at a set pace.
#pragma once

#include "platform/Waiter.h"
#include "protocol/Session.h"
#include "transport/Pace.h"
#include "transport/SendingAdapter.h"

#include <array>
#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

// Runs from construction to destruction, on the adapters that could be opened at the start. Requests leave by lanes,
// each lane in its order: the first lane's as soon as the pace allows, the others' in bursts of a few milliseconds'
// worth, and only what the lanes before them leave.
class TWinpcapThreadSend
{
public:
    // Called on the send thread, so they must not wait.
    using TErrorHandler = std::function<void(const std::string& text, const std::string& adapter)>;
    using TLeftHandler = std::function<void()>;

    // The pace is so many requests a millisecond. The lanes behind the first leave in bursts of a turn's worth, so
    // that a long queue wakes this thread, and the replies the station, once a burst rather than once a request. The
    // first lane's leave as soon as the pace allows, so that a run whose every step waits for a reply keeps its speed.
    static constexpr std::chrono::milliseconds DefaultTurn{4};

    // Sends `requestsPerMillisecond`, and at least one. `onLeft` follows each turn in which requests have left.
    TWinpcapThreadSend(
        uint16_t port, int requestsPerMillisecond, TErrorHandler onError, TLeftHandler onLeft = [] {},
        std::chrono::milliseconds turn = DefaultTurn);

    bool HasAdapter() const { return !m_Adapters.empty(); }

    // Returns at once; `number` must follow the lane's last. False when the request is discarded: without an adapter,
    // or when it does not fit one frame.
    bool Enqueue(uint32_t ip, Intp::TMacAddr mac, Intp::TBytes payload, size_t lane, uint64_t number);
    size_t Backlog();
    // The number of the lane's last request that has left, counted just before it goes on the wire.
    uint64_t LeftUpTo(size_t lane) const { return m_LeftUpTo.at(lane); }

private:
    using TClock = std::chrono::steady_clock;

    struct TListElement
    {
        uint32_t Ip = 0;
        Intp::TMacAddr Mac;
        std::vector<uint8_t> Data;
        size_t Lane = 0;
        uint64_t Number = 0;
    };

    void AwaitGateways();
    void Execute(const std::stop_token& stop);
    void WaitUntil(TClock::time_point time);
    void RefreshAdapterInfo();
    void AskGatewaysWhenDue();
    TClock::time_point SendDueRequests();
    std::optional<TListElement> TakeRequest(TClock::time_point now, bool inBurst);
    TClock::time_point NextDue();
    void Transmit(const TListElement& request);

    const uint16_t m_Port;
    const std::chrono::milliseconds m_Turn;
    const int m_RequestsPerTurn;
    TPace m_Pace; // the thread's own
    int m_TakenBeforeUpkeep = 0;
    const TErrorHandler m_OnError;
    const TLeftHandler m_OnLeft;

    std::mutex m_Lock;
    std::array<std::deque<TListElement>, Intp::Lanes> m_Requests; // the first lane first
    std::array<std::atomic<uint64_t>, Intp::Lanes> m_LeftUpTo{};
    // The thread has found the queue empty and needs waking for the next request.
    bool m_Idle = false;

    // The thread's own.
    Platform::TTableWatch m_Tables{Platform::TTables::LinksAddressesAndRoutes};
    std::vector<TSendingAdapter> m_Adapters;
    uint16_t m_Identification = 0;
    TClock::time_point m_NextArpRound;
    unsigned m_ArpRounds = 0;

    Platform::TWaiter m_Waiter;
    std::jthread m_Thread;
};
