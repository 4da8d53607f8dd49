// The messages since the last clearing, in order of arrival and by sender. It also feeds the automatic archive.
#pragma once

#include "pages/SyslogServer.h"
#include "tools/syslog/Archive.h"

#include <map>

namespace Syslog
{

class TStore
{
public:
    // Seconds since the epoch.
    using TClock = std::function<qint64()>;

    explicit TStore(const TSyslogSettings& settings, TClock clock = QDateTime::currentSecsSinceEpoch);

    std::function<void()> OnAdded = [] {};
    // Called while the messages are still there.
    std::function<void()> OnClearing = [] {};

    // A message that starts a new archive file clears the store first.
    void OnMessage(uint32_t address, std::string_view text);
    void Clear();

    const std::deque<TSyslogListNode>& Messages() const { return m_Messages; }

    // The address 0 stands for all senders, by ascending address.
    TSenderSummary GetSummary(uint32_t address) const;
    TMessageList GetMessages(uint32_t address, bool markRead);

private:
    struct TSender
    {
        std::vector<size_t> Indexes;
        int Unread = 0;
    };

    const QDateTime& Now();

    const TSyslogSettings& m_Settings;
    const TClock m_Clock;
    // Working out the local time is slow, so it is done once a second.
    std::optional<qint64> m_Second;
    QDateTime m_Now;
    TArchive m_Archive;
    std::deque<TSyslogListNode> m_Messages;
    std::map<uint32_t, TSender> m_Senders;
};

} // namespace Syslog
