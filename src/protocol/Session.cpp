#include "protocol/Session.h"

#include <list>
#include <unordered_map>
#include <utility>

namespace Intp
{

// Owns the pending sessions, indexed by device and command, oldest first.
class TPendingSessions
{
public:
    void Add(std::shared_ptr<TSession> session)
    {
        session->m_Pending = true;
        NoteSessionStarted(session->m_Id.Mac);
        m_Queues[Key(session->m_Id.Mac, session->m_Id.Command)].push_back(std::move(session));
        ++m_Count;
    }

    std::shared_ptr<TSession> Oldest(TMacAddr mac, TCommand command) const
    {
        const auto queue = m_Queues.find(Key(mac, command));
        return queue == m_Queues.end() ? nullptr : queue->second.front();
    }

    // The operator's requests overtake the station's, and a device can only have answered a request that has left:
    // the oldest session whose request has left takes the reply, and the oldest of all when none has.
    std::shared_ptr<TSession> Answered(TMacAddr mac, TCommand command) const
    {
        const auto queue = m_Queues.find(Key(mac, command));
        if (queue == m_Queues.end())
            return nullptr;
        const auto left = std::ranges::find_if(
            queue->second, [](const auto& session) { return SessionCallback().HasLeft(session->m_LastRequest); });
        return left == queue->second.end() ? queue->second.front() : *left;
    }

    std::vector<TSessionId> Left(TMacAddr mac, TCommand command) const
    {
        std::vector<TSessionId> left;
        if (const auto queue = m_Queues.find(Key(mac, command)); queue != m_Queues.end())
            for (const auto& session : queue->second)
                if (SessionCallback().HasLeft(session->m_LastRequest))
                    left.push_back(session->m_Id);
        return left;
    }

    void Remove(TSessionId id)
    {
        const auto queue = m_Queues.find(Key(id.Mac, id.Command));
        if (queue == m_Queues.end())
            return;
        const auto entry = std::ranges::find(queue->second, id, [](const auto& session) { return session->m_Id; });
        if (entry == queue->second.end())
            return;

        const std::shared_ptr<TSession> session = std::move(*entry);
        queue->second.erase(entry);
        if (queue->second.empty())
            m_Queues.erase(queue);
        --m_Count;
        NoteSessionEnded(id.Mac);
        session->m_Pending = false;
        SessionCallback().DeleteTimer(*session);
    }

    void RemoveAll()
    {
        while (!m_Queues.empty())
            Remove(m_Queues.begin()->second.front()->m_Id);
    }

    void Disown(const TWizard* owner)
    {
        for (const auto& [key, queue] : m_Queues)
            for (const auto& session : queue)
                if (session->m_Owner == owner)
                    session->m_Owner = nullptr;
    }

    size_t Count() const { return m_Count; }

private:
    static uint64_t Key(TMacAddr mac, TCommand command) { return uint64_t{command} << 48 | mac.Number(); }

    std::unordered_map<uint64_t, std::list<std::shared_ptr<TSession>>> m_Queues;
    size_t m_Count = 0;
};

namespace
{

struct TEngine
{
    TPendingSessions Pending;
    TSessionCallback* Callback = nullptr;
    TWizard* DiscoveryOwner = nullptr;
    uint64_t LastSerial = 0;
    TAsker Asker = TAsker::Station;
};

TEngine& Engine()
{
    static TEngine engine;
    return engine;
}

} // namespace

TAskedBy::TAskedBy(TAsker asker) : m_Outer(std::exchange(Engine().Asker, asker)) {}

TAskedBy::~TAskedBy()
{
    Engine().Asker = m_Outer;
}

TWizard::~TWizard()
{
    Engine().Pending.Disown(this);
    if (Engine().DiscoveryOwner == this)
        Engine().DiscoveryOwner = nullptr;
}

void SetSessionCallback(TSessionCallback* callback)
{
    Engine().Pending.RemoveAll();
    Engine().Callback = callback;
}

TSessionCallback& SessionCallback()
{
    return *Engine().Callback;
}

TSessionId TSession::Start(std::shared_ptr<TSession> session, TDevice& device, TWizard* owner)
{
    session->m_Id.Serial = ++Engine().LastSerial;
    session->m_Id.Mac = device.GetMac();
    session->m_Owner = owner;
    session->m_Asker = Engine().Asker;
    session->m_Self = session;
    if (!session->SendRequest(device))
        return {};

    device.NoteRequest();
    const TSessionId id = session->m_Id;
    SessionCallback().CreateTimer(*session, session->GetInterval());
    SessionCallback().EnableTimer(*session, true);
    Engine().Pending.Add(std::move(session));
    return id;
}

bool TSession::Deliver(TDevice& device, TCommand command, const TReply& reply)
{
    const std::shared_ptr<TSession> session = Engine().Pending.Answered(device.GetMac(), command);
    if (!session)
        return false;
    device.NoteAnswer();
    SessionCallback().EnableTimer(*session, false);
    {
        // What a session sends on a reply, such as the read after a change, is asked for by whoever asked for it.
        const TAskedBy asker(session->m_Asker);
        session->OnReply(device, reply);
    }
    if (session->m_Pending)
        SessionCallback().EnableTimer(*session, true);
    return true;
}

void TSession::Expire()
{
    const std::shared_ptr<TSession> keepAlive = m_Self.lock();
    const TTicket before = m_LastRequest;
    OnTimeout();
    // A request sent again is given its full time from when it leaves.
    if (m_Pending && m_LastRequest != before)
        SessionCallback().EnableTimer(*this, true);
}

TResult TSession::MakeResult(TStatus status) const
{
    return {
        .Mac = m_Id.Mac, .Command = m_Id.Command, .Status = status, .Name = m_Name, .Owner = m_Owner, .Session = m_Id};
}

void TSession::Report(const TResult& result)
{
    if (!m_Pending)
        return;
    if (result.Final)
        EndSession(m_Id);

    // What those who hear of a result start is the station's own, as what a reply or a tick starts.
    const TAskedBy asker(TAsker::Station);
    if (result.Device())
        SessionCallback().ReportResult(result);
    else if (result.Owner)
        result.Owner->OnResult(result); // it would otherwise wait for ever on a deleted device
}

void EndSession(const TSessionId& id)
{
    Engine().Pending.Remove(id);
}

TSession* FindSession(TMacAddr mac, TCommand command)
{
    return Engine().Pending.Oldest(mac, command).get();
}

std::vector<TSessionId> LeftSessions(TMacAddr mac, TCommand command)
{
    return Engine().Pending.Left(mac, command);
}

size_t PendingSessionCount()
{
    return Engine().Pending.Count();
}

void SetDiscoveryOwner(TWizard* owner)
{
    Engine().DiscoveryOwner = owner;
}

TWizard* GetDiscoveryOwner()
{
    return Engine().DiscoveryOwner;
}

} // namespace Intp
