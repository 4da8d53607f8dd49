#include "transport/SendThread.h"

#include "protocol/Packet.h"
#include "transport/Contained.h"
#include "transport/Frame.h"

using namespace std::chrono_literals;

namespace
{

constexpr size_t FirstLane = 0;
constexpr size_t UpkeepLane = Intp::LaneOf(Intp::TAsker::Upkeep);
// One request in so many, the share by which a run spaces its rounds of keep-alives.
constexpr int UpkeepShare = 5;
constexpr auto FirstArpWait = 200ms;
constexpr auto ArpRound = 1s;
// A gateway that has answered is asked only every so many rounds.
constexpr unsigned RoundsPerConfirmation = 30;

} // namespace

TWinpcapThreadSend::TWinpcapThreadSend(uint16_t port, int requestsPerMillisecond, TErrorHandler onError,
                                       TLeftHandler onLeft, std::chrono::milliseconds turn)
    : m_Port(port),
      m_Turn(turn),
      m_RequestsPerTurn(std::clamp(requestsPerMillisecond, 1, 1 << 20) * int(turn.count())),
      m_Pace(m_RequestsPerTurn, turn),
      m_OnError(std::move(onError)),
      m_OnLeft(std::move(onLeft))
{
    for (const Platform::TLink& link : ChooseAdapters(Platform::ReadLinks()))
        if (auto adapter = TSendingAdapter::Open(link))
            m_Waiter.Watch(m_Adapters.emplace_back(std::move(*adapter)).Descriptor());
    if (!HasAdapter())
        return;
    m_Waiter.Watch(m_Tables.Descriptor());
    RefreshAdapterInfo();
    AwaitGateways();
    m_NextArpRound = TClock::now() + ArpRound;
    m_Thread = std::jthread([this](const std::stop_token& stop) { Execute(stop); });
}

// The first requests follow the start at once, and a router does not forward a frame sent to the broadcast address.
void TWinpcapThreadSend::AwaitGateways()
{
    const auto end = TClock::now() + FirstArpWait;
    while (std::ranges::any_of(m_Adapters, &TSendingAdapter::AwaitsGateway) && TClock::now() < end)
        WaitUntil(end);
}

bool TWinpcapThreadSend::Enqueue(uint32_t ip, Intp::TMacAddr mac, Intp::TBytes payload, size_t lane, uint64_t number)
{
    if (!HasAdapter() || payload.size() > Intp::MaxDatagramSize)
        return false;
    std::unique_lock lock(m_Lock);
    m_Requests.at(lane).push_back({ip, mac, {payload.begin(), payload.end()}, lane, number});
    // A thread that waits for the next burst need not wait that long for the first lane.
    if (!std::exchange(m_Idle, false) && lane != FirstLane)
        return true;
    lock.unlock();
    m_Waiter.Wake();
    return true;
}

size_t TWinpcapThreadSend::Backlog()
{
    const std::lock_guard lock(m_Lock);
    size_t waiting = 0;
    for (const std::deque<TListElement>& lane : m_Requests)
        waiting += lane.size();
    return waiting;
}

void TWinpcapThreadSend::Execute(const std::stop_token& stop)
{
    const std::stop_callback wake(stop, [this] { m_Waiter.Wake(); });
    while (!stop.stop_requested())
        RunContained("sending a request", [this] {
            AskGatewaysWhenDue();
            WaitUntil(std::min(SendDueRequests(), m_NextArpRound));
        });
}

void TWinpcapThreadSend::WaitUntil(TClock::time_point time)
{
    m_Waiter.Wait(time - TClock::now());
    if (m_Waiter.IsReady(m_Tables.Descriptor()) && m_Tables.TakeChange())
        RefreshAdapterInfo();
    for (TSendingAdapter& adapter : m_Adapters)
        if (m_Waiter.IsReady(adapter.Descriptor()))
            adapter.ReadArpFrames();
}

void TWinpcapThreadSend::RefreshAdapterInfo()
{
    const auto addresses = Platform::ReadAddresses();
    const auto routes = Platform::ReadRoutes();
    for (TSendingAdapter& adapter : m_Adapters)
        adapter.Refresh(addresses, routes);
}

void TWinpcapThreadSend::AskGatewaysWhenDue()
{
    if (TClock::now() < m_NextArpRound)
        return;
    m_NextArpRound = TClock::now() + ArpRound;
    const bool confirm = ++m_ArpRounds % RoundsPerConfirmation == 0;
    for (TSendingAdapter& adapter : m_Adapters)
        adapter.AskGateways(confirm);
}

// Sends what the pace allows now, and tells when to go on.
TWinpcapThreadSend::TClock::time_point TWinpcapThreadSend::SendDueRequests()
{
    const auto start = TClock::now();
    bool inBurst = false;
    bool hasSent = false;
    // However long the queue, each turn ends with a look at the adapters and at the request to stop.
    for (int sent = 0; sent < m_RequestsPerTurn; ++sent)
    {
        const auto now = TClock::now();
        if (now - start >= m_Turn)
            break;
        const auto request = TakeRequest(now, inBurst);
        if (!request)
            break;
        m_Pace.Take(now);
        inBurst = inBurst || request->Lane != FirstLane;
        // Counted before it is on the wire, so that no reply to it is read before it counts as left.
        m_LeftUpTo[request->Lane] = request->Number;
        Transmit(*request);
        hasSent = true;
    }
    if (hasSent)
        m_OnLeft();
    return NextDue();
}

// The first lane's request leaves while the pace allows one; the others' only in a burst, which begins once the pace
// allows a whole one. But while the first lane is never empty, as in a run of many transfers at once, the upkeep that
// holds the logins of the devices still waiting their turn takes its share all the same.
std::optional<TWinpcapThreadSend::TListElement> TWinpcapThreadSend::TakeRequest(TClock::time_point now, bool inBurst)
{
    if (now < m_Pace.NextOne())
        return std::nullopt;
    const std::lock_guard lock(m_Lock);
    const auto take = [](std::deque<TListElement>& lane) {
        TListElement request = std::move(lane.front());
        lane.pop_front();
        return request;
    };
    std::deque<TListElement>& upkeep = m_Requests[UpkeepLane];
    if (!m_Requests[FirstLane].empty())
    {
        if (upkeep.empty())
            m_TakenBeforeUpkeep = 0;
        const bool upkeepsShare = !upkeep.empty() && ++m_TakenBeforeUpkeep >= UpkeepShare;
        if (!upkeepsShare)
            return take(m_Requests[FirstLane]);
        // Like any request behind the first lane, it opens the turn's burst, so the station's lane may follow it
        // without waiting for a whole one: the thread is awake for this turn anyway, and the pace still spaces each.
        m_TakenBeforeUpkeep = 0;
        return take(upkeep);
    }
    for (std::deque<TListElement>& lane : m_Requests)
    {
        if (lane.empty())
            continue;
        if (!inBurst && now < m_Pace.NextBurst())
            return std::nullopt;
        // The upkeep has had its share, and counts anew once the first lane is busy again.
        if (&lane == &upkeep)
            m_TakenBeforeUpkeep = 0;
        return take(lane);
    }
    return std::nullopt;
}

// When the next request may leave; never, while none waits, until Enqueue wakes the thread.
TWinpcapThreadSend::TClock::time_point TWinpcapThreadSend::NextDue()
{
    const std::lock_guard lock(m_Lock);
    if (!m_Requests[FirstLane].empty())
        return m_Pace.NextOne();
    if (std::ranges::any_of(m_Requests, [](const auto& lane) { return !lane.empty(); }))
        return m_Pace.NextBurst();
    m_Idle = true;
    return TClock::time_point::max();
}

void TWinpcapThreadSend::Transmit(const TListElement& request)
{
    for (TSendingAdapter& adapter : m_Adapters)
        for (const THop& hop : Route(adapter.Info(), request.Ip, request.Mac))
        {
            const TUdpFrame frame{.Source = {adapter.Info().Mac, hop.SourceIp, m_Port},
                                  .Destination = {hop.DestinationMac, request.Ip, Intp::DevicePort},
                                  .Payload = request.Data};
            if (const auto error = adapter.Send(BuildFrame(frame, m_Identification++)))
                m_OnError(*error, adapter.Name());
        }
}
