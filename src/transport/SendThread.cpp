#include "transport/SendThread.h"

#include "protocol/Packet.h"
#include "transport/Contained.h"
#include "transport/Frame.h"

using namespace std::chrono_literals;

namespace
{

// The pace is so many requests a millisecond. They leave in bursts of a few milliseconds' worth, so that a long queue
// wakes this thread, and the replies the station, once a burst rather than once a request.
constexpr int MillisecondsPerTurn = 4;
constexpr std::chrono::milliseconds Turn{MillisecondsPerTurn};
constexpr auto FirstArpWait = 200ms;
constexpr auto ArpRound = 1s;
// A gateway that has answered is asked only every so many rounds.
constexpr unsigned RoundsPerConfirmation = 30;

} // namespace

TWinpcapThreadSend::TWinpcapThreadSend(uint16_t port, int requestsPerMillisecond, TErrorHandler onError,
                                       TLeftHandler onLeft)
    : m_Port(port),
      m_RequestsPerTurn(std::clamp(requestsPerMillisecond, 1, 1 << 20) * MillisecondsPerTurn),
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

bool TWinpcapThreadSend::Enqueue(uint32_t ip, Intp::TMacAddr mac, Intp::TBytes payload, Intp::TAsker lane,
                                 uint64_t number)
{
    if (!HasAdapter() || payload.size() > Intp::MaxDatagramSize)
        return false;
    std::unique_lock lock(m_Lock);
    m_Requests[Index(lane)].push_back({ip, mac, {payload.begin(), payload.end()}, Index(lane), number});
    if (!std::exchange(m_Idle, false))
        return true;
    lock.unlock();
    m_Waiter.Wake();
    return true;
}

size_t TWinpcapThreadSend::Backlog()
{
    const std::lock_guard lock(m_Lock);
    return m_Requests[0].size() + m_Requests[1].size();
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

// Sends what this turn still allows, and tells when to go on.
TWinpcapThreadSend::TClock::time_point TWinpcapThreadSend::SendDueRequests()
{
    auto next = m_TurnEnd;
    bool hasSent = false;
    while (m_SentInTurn < m_RequestsPerTurn || TClock::now() >= m_TurnEnd)
    {
        const auto request = TakeRequest();
        if (!request)
        {
            next = TClock::time_point::max();
            break;
        }
        if (const auto now = TClock::now(); now >= m_TurnEnd)
        {
            m_TurnEnd = now + Turn;
            m_SentInTurn = 0;
        }
        ++m_SentInTurn;
        // Counted before it is on the wire, so that no reply to it is read before it counts as left.
        m_LeftUpTo[request->Lane] = request->Number;
        Transmit(*request);
        hasSent = true;
        next = m_TurnEnd;
        // However long the queue, each turn ends with a look at the adapters and at the request to stop.
        if (TClock::now() >= m_TurnEnd)
            break;
    }
    if (hasSent)
        m_OnLeft();
    return next;
}

std::optional<TWinpcapThreadSend::TListElement> TWinpcapThreadSend::TakeRequest()
{
    const std::lock_guard lock(m_Lock);
    for (std::deque<TListElement>& lane : m_Requests)
        if (!lane.empty())
        {
            TListElement request = std::move(lane.front());
            lane.pop_front();
            return request;
        }
    m_Idle = true;
    return std::nullopt;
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
