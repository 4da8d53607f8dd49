// The messages since the last clearing, in order of arrival and by sender. It also feeds the automatic archive.
#pragma once

#include "pages/SyslogServer.h"
#include "tools/syslog/Archive.h"
#include "tools/syslog/DropNotice.h"

#include <map>

namespace Syslog
{

class TStore
{
public:
    // Seconds since the epoch.
    using TClock = std::function<qint64()>;

    // Past the capacity, the oldest messages leave to make room for each new one, here and among those waiting for
    // the archive.
    explicit TStore(const TSyslogSettings& settings, TClock clock = QDateTime::currentSecsSinceEpoch,
                    TCapacity capacity = {});

    std::function<void()> OnAdded = [] {};
    // Called while the messages are still there.
    std::function<void()> OnClearing = [] {};

    // A message that starts a new archive file clears the store first.
    void OnMessage(uint32_t address, std::string_view text);
    void Clear();
    // Messages that never arrived: the way to the store was full while it was kept busy, or the system dropped them
    // before they could be read. The operator is told of them once in each spell, which ends when all that waited on
    // that way has arrived and none are being lost.
    void Refused(int64_t count);
    void CaughtUp();
    // Long messages let go before all their fragments arrived. The operator is told of them once in each spell, which
    // ends when none waits for its fragments.
    void LetGoIncomplete(int64_t count);
    void NoneIncomplete();
    // Frames of long messages that the system dropped before they could be read, which are told as frames: a message
    // that lost one is told among the incomplete, and one that lost them all is not known. The spell ends when they
    // are no longer being lost.
    void FragmentsLost(int64_t frames);
    void FragmentsCaughtUp();
    // For tests: the next message gets this event id, and those after it count on from there, until the store is
    // cleared.
    void NumberFrom(int64_t eventId) { m_FirstEventId = eventId - m_Dropped - std::ssize(m_Messages); }

    TCapacity Capacity() const { return m_Capacity; }
    const std::deque<TSyslogListNode>& Messages() const { return m_Messages; }
    // How many of the oldest messages have left since the last clearing.
    int64_t Dropped() const { return m_Dropped; }

    // The address 0 stands for all senders, by ascending address.
    TSenderSummary GetSummary(uint32_t address) const;
    TMessageList GetMessages(uint32_t address, bool markRead);

private:
    // A sender's messages are chained from its first to its last, so that a flood from many senders costs little
    // more than one from a single sender. Messages are numbered from the first since the last clearing, dropped ones
    // included.
    struct TSender
    {
        int64_t First = 0;
        int64_t Last = 0;
        int Count = 0;
        // The newest ones.
        int Unread = 0;
    };

    const QDateTime& Now();
    void DropOldest();
    size_t Index(int64_t number) const { return size_t(number - m_Dropped); }
    const TSyslogListNode& Numbered(int64_t number) const { return m_Messages[Index(number)]; }

    const TSyslogSettings& m_Settings;
    const TClock m_Clock;
    const TCapacity m_Capacity;
    // Working out the local time is slow, so it is done once a second.
    std::optional<qint64> m_Second;
    QDateTime m_Now;
    TLoad m_Load;
    TDropNotice m_Notice;
    TArchive m_Archive;
    std::deque<TSyslogListNode> m_Messages;
    // Beside each message, the number of its sender's next one.
    std::deque<int64_t> m_NextOfSender;
    int64_t m_Dropped = 0;
    // The event id of the first message since the last clearing.
    int64_t m_FirstEventId = 1;
    std::map<uint32_t, TSender> m_Senders;
};

} // namespace Syslog
