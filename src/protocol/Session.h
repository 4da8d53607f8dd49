// The session engine: one exchange with one device, from its request to exactly one final report.
#pragma once

#include "protocol/Device.h"
#include "protocol/Packet.h"
#include "protocol/Timers.h"

#include <vector>

namespace Intp
{

class TSession;
class TWizard;

// Whose request a session sends, in the order of the lanes by which requests leave: the operator's first, then the
// upkeep, and the station's own take what the pace leaves. The station's own give way behind a long backlog where they
// would crowd out the devices that answer; what the operator asked for (a login, a group run, a page's read or write)
// waits its turn.
enum class TAsker
{
    Operator,
    Upkeep, // what keeps the operator's work going, as the keep-alives that hold a run's logins
    Station,
};

constexpr size_t LaneOf(TAsker asker)
{
    return size_t(asker);
}
inline constexpr size_t Lanes = LaneOf(TAsker::Station) + 1;

// Sessions started while one lives are this asker's; outside any, the station's own. They nest.
class TAskedBy
{
public:
    explicit TAskedBy(TAsker asker);
    TAskedBy(const TAskedBy&) = delete;
    TAskedBy& operator=(const TAskedBy&) = delete;
    ~TAskedBy();

private:
    TAsker m_Outer;
};

// Names a request in the host's send queue until it has left the station; zero for one that has left already, or
// that never will.
using TTicket = uint64_t;

// A host that sends by lanes numbers each lane's requests from one, and its ticket carries the lane above the number,
// so that the tickets of a lane follow its order.
inline constexpr int TicketLaneShift = 62;
constexpr TTicket TicketOf(size_t lane, uint64_t number)
{
    return TTicket{lane} << TicketLaneShift | number;
}
constexpr size_t LaneOfTicket(TTicket ticket)
{
    return size_t(ticket >> TicketLaneShift);
}
constexpr uint64_t NumberOfTicket(TTicket ticket)
{
    return ticket & (TicketOf(1, 0) - 1);
}

// Names a started session for good, also after it has ended. False for a session that did not start.
struct TSessionId
{
    uint64_t Serial = 0;
    TMacAddr Mac;
    TCommand Command = 0;

    explicit operator bool() const { return Serial != 0; }
    auto operator<=>(const TSessionId&) const = default;
};

// Where a file transfer stands. What the code means depends on the kind of transfer.
struct TProgress
{
    uint32_t Block = 0;
    uint32_t Code = 0;
};

struct TResult
{
    TMacAddr Mac;
    TCommand Command = 0;
    TStatus Status = stOk;
    std::string_view Name; // the log name, a constant; empty for probes and for a transfer's progress
    TWizard* Owner = nullptr;
    TSessionId Session;
    bool Final = true;
    std::optional<TProgress> Progress;
    bool IsLogout = false; // a Login request without credentials, whose refusal is its success

    // Null once the device is deleted, which anyone who handles the result may do.
    TDevice* Device() const { return GetDevice(Mac); }
};

// The owner of sessions, which hears their results after the main window has. Its sessions outlive it unowned.
class TWizard
{
public:
    TWizard() = default;
    TWizard(const TWizard&) = delete;
    TWizard& operator=(const TWizard&) = delete;
    virtual ~TWizard();

    virtual void OnResult(const TResult& result) = 0;
};

// What the layer needs from its host. No reply may be dispatched from inside SendPacket.
class TSessionCallback
{
public:
    virtual ~TSessionCallback() = default;

    // A session's timer calls its Expire at every interval; 0 asks for the default one. An interval counts from when
    // the session's last request left the station, not from when it was queued.
    virtual void CreateTimer(TSession& session, TDuration interval) = 0;
    virtual void DeleteTimer(TSession& session) = 0;
    virtual void EnableTimer(TSession& session, bool enable) = 0;
    // Gives a device time to write its flash.
    virtual void ExtendTimer(TSession& session) = 0;

    // Queues the request, and names it until it has left.
    virtual TTicket SendPacket(uint32_t ip, TBytes datagram, std::string_view name, TAsker asker) = 0;
    // Whether the request has left the station, or never will.
    virtual bool HasLeft(TTicket /*ticket*/) const { return true; }
    // The sender's pace, in requests a millisecond.
    virtual int RequestsPerMillisecond() const { return 1; }
    // Handles a result of a device that exists, and then passes it to its owner, if it has one.
    virtual void ReportResult(const TResult& result) = 0;
    // Tells the operator, without waiting.
    virtual void ShowNotice(std::string_view /*text*/) {}
};

// Sessions that are still pending end without a report.
void SetSessionCallback(TSessionCallback* callback);
TSessionCallback& SessionCallback();

struct TReply
{
    uint32_t SourceIp = 0;
    TStatus Status = stOk;
    TBytes Payload;
};

class TSession
{
public:
    TSession(const TSession&) = delete;
    TSession& operator=(const TSession&) = delete;
    virtual ~TSession() = default;

    // Sends the request. A session that refuses to start sends nothing and reports nothing.
    static TSessionId Start(std::shared_ptr<TSession> session, TDevice& device, TWizard* owner);

    // Hands a reply to the oldest session that waits for this command from this device, of those whose request has
    // left when there are any; false when none waits.
    static bool Deliver(TDevice& device, TCommand command, const TReply& reply);

    // The session's timer has fired.
    void Expire();

    const TSessionId& GetId() const { return m_Id; }
    std::string_view GetName() const { return m_Name; }
    TAsker GetAsker() const { return m_Asker; }
    bool IsPending() const { return m_Pending; }
    // The last request that this session sent.
    TTicket GetLastRequest() const { return m_LastRequest; }

protected:
    TSession(TCommand command, std::string_view name) : m_Id{.Command = command}, m_Name(name) {}

    virtual bool SendRequest(TDevice& device) = 0;
    // Unless this ends the session, it waits a full interval for the next reply.
    virtual void OnReply(TDevice& device, const TReply& reply) = 0;
    virtual void OnTimeout() { Finish(stTimeout); }
    virtual TDuration GetInterval() const { return {}; }
    // A result of this session, for Report.
    virtual TResult MakeResult(TStatus status) const;

    // A final result ends the session before anybody hears of it. Whoever hears may end the session or delete the
    // device, so after a report neither IsPending nor a device reference can be taken for granted.
    void Report(const TResult& result);
    void Finish(TStatus status) { Report(MakeResult(status)); }
    // Every request that the session sends must be noted, since its time to answer counts from the last one.
    void NoteRequest(TTicket ticket) { m_LastRequest = ticket; }

private:
    friend class TPendingSessions;

    TSessionId m_Id;
    std::string_view m_Name;
    TWizard* m_Owner = nullptr;
    TAsker m_Asker = TAsker::Station;
    bool m_Pending = false;
    TTicket m_LastRequest = 0;
    std::weak_ptr<TSession> m_Self;
};

// Ends a session without a report. Does nothing when it has ended already.
void EndSession(const TSessionId& id);
// The oldest session that waits for this command from this device, if any.
TSession* FindSession(TMacAddr mac, TCommand command);
// The pending sessions of this command to this device whose request has left, oldest first. As the operator's requests
// overtake the station's, a session that still waits may be older than some of these.
std::vector<TSessionId> LeftSessions(TMacAddr mac, TCommand command);
size_t PendingSessionCount();

// Discovery has no pending session, only the owner of all its results.
void SetDiscoveryOwner(TWizard* owner);
TWizard* GetDiscoveryOwner();

} // namespace Intp
