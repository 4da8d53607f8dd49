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

TStore::TStore(const TSyslogSettings& settings, TClock clock, size_t capacity)
    : m_Settings(settings),
      m_Clock(std::move(clock)),
      m_Capacity(std::max<size_t>(capacity, 1)),
      m_Notice(settings, m_Capacity),
      m_Archive(settings, m_Notice, m_Capacity)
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
    if (m_Messages.size() == m_Capacity)
        DropOldest();

    const int64_t number = m_Dropped + std::ssize(m_Messages);
    TSender& sender = m_Senders[address];
    sender.Numbers.push_back(number);
    ++sender.Unread;
    message.EventId = int(number + 1);
    m_Messages.push_back(std::move(message));
    OnAdded();
}

void TStore::Clear()
{
    OnClearing();
    m_Messages.clear();
    m_Senders.clear();
    m_Dropped = 0;
    m_Notice.Recovered(TDropNotice::THolder::List);
}

void TStore::DropOldest()
{
    // The oldest message of all is also its sender's oldest, and it is unread only when all of that sender's are.
    const auto sender = m_Senders.find(m_Messages.front().Address);
    if (sender->second.Numbers.size() == size_t(sender->second.Unread))
        --sender->second.Unread;
    sender->second.Numbers.pop_front();
    if (sender->second.Numbers.empty())
        m_Senders.erase(sender);
    m_Messages.pop_front();
    ++m_Dropped;
    m_Notice.Dropped(TDropNotice::THolder::List);
}

TSenderSummary TStore::GetSummary(uint32_t address) const
{
    TSenderSummary summary;
    for (auto [entry, end] = SendersAt(m_Senders, address); entry != end; ++entry)
    {
        const TSender& sender = entry->second;
        const QDateTime& last = Numbered(sender.Numbers.back()).ReceiveTime;
        summary.Total += int(sender.Numbers.size());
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
        for (const int64_t number : entry->second.Numbers)
            messages.push_back(Numbered(number));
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
