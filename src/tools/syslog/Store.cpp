#include "tools/syslog/Store.h"

namespace Syslog
{
namespace
{

auto SendersAt(auto& senders, uint32_t address)
{
    return address == 0 ? std::pair(senders.begin(), senders.end()) : senders.equal_range(address);
}

} // namespace

TStore::TStore(const TSyslogSettings& settings, TClock clock)
    : m_Settings(settings), m_Clock(std::move(clock)), m_Archive(settings)
{}

void TStore::OnMessage(uint32_t address, std::string_view text)
{
    TSyslogListNode message{.ReceiveTime = Now(), .Address = address};
    Parse(text, message);
    if (m_Settings.AutoSave)
    {
        if (m_Archive.RollOver(message.ReceiveTime.date()))
            Clear();
        m_Archive.Add(message);
    }

    TSender& sender = m_Senders[address];
    sender.Indexes.push_back(m_Messages.size());
    ++sender.Unread;
    message.EventId = int(m_Messages.size()) + 1;
    m_Messages.push_back(std::move(message));
    OnAdded();
}

void TStore::Clear()
{
    OnClearing();
    m_Messages.clear();
    m_Senders.clear();
}

TSenderSummary TStore::GetSummary(uint32_t address) const
{
    TSenderSummary summary;
    for (auto [entry, end] = SendersAt(m_Senders, address); entry != end; ++entry)
    {
        const TSender& sender = entry->second;
        const QDateTime& last = m_Messages[sender.Indexes.back()].ReceiveTime;
        summary.Total += int(sender.Indexes.size());
        summary.Unread += sender.Unread;
        if (summary.Newest.isNull() || last > summary.Newest)
            summary.Newest = last;
    }
    return summary;
}

TMessageList TStore::GetMessages(uint32_t address, bool markRead)
{
    TMessageList messages;
    for (auto [entry, end] = SendersAt(m_Senders, address); entry != end; ++entry)
    {
        for (const size_t index : entry->second.Indexes)
            messages.push_back(m_Messages[index]);
        if (markRead)
            entry->second.Unread = 0;
    }
    return messages;
}

const QDateTime& TStore::Now()
{
    if (const qint64 second = m_Clock(); std::exchange(m_Second, second) != second)
        m_Now = QDateTime::fromSecsSinceEpoch(second);
    return m_Now;
}

} // namespace Syslog
