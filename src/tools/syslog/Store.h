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

    // Past the capacity, the oldest message leaves for each new one, here and among those waiting for the archive.
    explicit TStore(const TSyslogSettings& settings, TClock clock = QDateTime::currentSecsSinceEpoch,
                    size_t capacity = MostMessages);

    std::function<void()> OnAdded = [] {};
    // Called while the messages are still there.
    std::function<void()> OnClearing = [] {};

    // A message that starts a new archive file clears the store first.
    void OnMessage(uint32_t address, std::string_view text);
    void Clear();

    const std::deque<TSyslogListNode>& Messages() const { return m_Messages; }
    // How many of the oldest messages have left since the last clearing.
    int64_t Dropped() const { return m_Dropped; }

    // The address 0 stands for all senders, by ascending address.
    TSenderSummary GetSummary(uint32_t address) const;
    TMessageList GetMessages(uint32_t address, bool markRead);

private:
    struct TSender
    {
        // Counted from the first message since the last clearing, dropped ones included.
        std::deque<int64_t> Numbers;
        // The newest ones.
        int Unread = 0;
    };

    const QDateTime& Now();
    void DropOldest();
    const TSyslogListNode& Numbered(int64_t number) const { return m_Messages[size_t(number - m_Dropped)]; }

    const TSyslogSettings& m_Settings;
    const TClock m_Clock;
    // Working out the local time is slow, so it is done once a second.
    std::optional<qint64> m_Second;
    QDateTime m_Now;
    const size_t m_Capacity;
    TDropNotice m_Notice;
    TArchive m_Archive;
    std::deque<TSyslogListNode> m_Messages;
    int64_t m_Dropped = 0;
    std::map<uint32_t, TSender> m_Senders;
};

} // namespace Syslog
