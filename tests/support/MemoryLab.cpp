#include "support/MemoryLab.h"

#include "protocol/Dispatcher.h"
#include "protocol/sessions/Discovery.h"
#include "protocol/sessions/Login.h"

#include <stdexcept>

using namespace Intp;
using namespace std::chrono_literals;

namespace
{

constexpr int MostRepliesAtOnce = 2'000'000;

void RegisterType(const Lab::TModel& model)
{
    const TDeviceType type{.Name = model.Name,
                           .PortNum = model.PortNum,
                           .TrunkGroupNum = model.TrunkGroupNum,
                           .TrunkMemberNum = model.TrunkMemberNum,
                           .SmtpRecipientNum = model.SmtpRecipientNum,
                           .SecureIpNum = model.SecureIpNum,
                           .SnmpCommunityNum = model.SnmpCommunityNum,
                           .TagVidNum = model.TagVidNum,
                           .Type = model.Type,
                           .Banner = model.Banner};
    if (TDeviceType::IndexOfId(model.Key()) == TDeviceType::Unknown)
        TDeviceType::Register(type, {model.Id});
}

} // namespace

TMemoryLab::TMemoryLab(unsigned seed) : Plant(seed)
{
    Plant.Output = [this](const Lab::TDatagram& datagram) {
        if (datagram.SourcePort != Lab::DevicePort)
            return;
        m_Replies.push_back(datagram);
        if (m_Replies.size() == 1)
            SchedulePump();
    };
}

Lab::TDevice& TMemoryLab::Add(const Lab::TModel& model, const Lab::TPlace& place)
{
    RegisterType(model);
    return Plant.Add(model, place);
}

TLabPair TMemoryLab::Connect(const Lab::TModel& model, const Lab::TPlace& place)
{
    Settle();
    const size_t sent = Sent.size();
    const size_t results = Results.size();
    Lab::TDevice& remote = Add(model, place);
    Discover(GetDiscoveryOwner(), remote.Ip);
    if (LogIn(remote) != stOk)
        throw std::runtime_error("cannot log in to " + remote.Name);
    Sent.resize(sent);
    Results.resize(results);
    remote.Requests.clear();
    return {Record(remote), remote};
}

void TMemoryLab::Discover(TWizard* owner, uint32_t address)
{
    TSessionIntpFind::Find(owner, address);
    Settle();
}

TStatus TMemoryLab::LogIn(const Lab::TDevice& remote)
{
    return Await(StartLogin(Record(remote), {remote.User, remote.Password}));
}

TDevice& TMemoryLab::Record(const Lab::TDevice& remote)
{
    TDevice* device = GetDevice(TMacAddr(remote.Mac));
    if (!device)
        throw std::out_of_range("the station does not know " + Lab::MacText(remote.Mac));
    return *device;
}

TStatus TMemoryLab::Await(const TSessionId& session)
{
    if (!session)
        throw std::runtime_error("the session did not start");
    Settle();
    size_t next = 0;
    for (TDuration waited{}; waited < 2h; waited += 100ms)
    {
        for (; next < Results.size(); ++next)
            if (Results[next].Session == session && Results[next].Final)
                return Results[next].Status;
        Advance(100ms);
    }
    throw std::runtime_error("the session never reported its end");
}

void TMemoryLab::Settle()
{
    FollowClock();
    for (int delivered = 0; !m_Replies.empty(); ++delivered)
    {
        if (delivered == MostRepliesAtOnce)
            throw std::runtime_error("the station and the lab never fall silent");
        const Lab::TDatagram reply = std::move(m_Replies.front());
        m_Replies.pop_front();
        DispatchPacket(reply.Source, reply.Bytes);
    }
    SchedulePump();
}

void TMemoryLab::Advance(TDuration span)
{
    Settle();
    Timers().Advance(span);
    Settle();
}

TTicket TMemoryLab::SendPacket(uint32_t ip, TBytes datagram, std::string_view name, TAsker asker)
{
    TTestStation::SendPacket(ip, datagram, name, asker);
    if (m_Gap == TDuration::zero())
    {
        FollowClock();
        Plant.Deliver(ip, datagram, Station);
        SchedulePump();
        return 0;
    }
    const size_t lane = LaneOf(asker);
    const TTicket ticket = TicketOf(lane, ++m_Queued[lane]);
    m_Queue[lane].push_back({ip, {datagram.begin(), datagram.end()}, ticket});
    if (!m_Sender.IsRunning())
        m_Sender.StartOnce(TDuration::zero());
    return ticket;
}

size_t TMemoryLab::Backlog() const
{
    size_t waiting = 0;
    for (const auto& lane : m_Queue)
        waiting += lane.size();
    return waiting;
}

void TMemoryLab::SpaceRequests(TDuration gap)
{
    m_Gap = gap;
}

bool TMemoryLab::HasLeft(TTicket ticket) const
{
    return NumberOfTicket(ticket) <= m_Left.at(LaneOfTicket(ticket));
}

void TMemoryLab::SendNext()
{
    for (size_t lane = 0; lane < m_Queue.size(); ++lane)
    {
        if (m_Queue[lane].empty())
            continue;
        const TQueued request = std::move(m_Queue[lane].front());
        m_Queue[lane].pop_front();
        ++m_Left[lane];
        FollowClock();
        Plant.Deliver(request.Ip, request.Datagram, Station);
        SchedulePump();
        OnLeft(request.Ticket, request.Ticket);
        m_Sender.StartOnce(m_Gap);
        return;
    }
}

void TMemoryLab::FollowClock()
{
    Plant.AdvanceTo(Timers().Now() - m_Start);
}

void TMemoryLab::SchedulePump()
{
    if (!m_Replies.empty())
        m_Pump.StartOnce(0ms);
    else if (const auto deadline = Plant.NextDeadline())
        m_Pump.StartOnce(std::max(*deadline - (Timers().Now() - m_Start), 0ms));
    else
        m_Pump.Stop();
}
