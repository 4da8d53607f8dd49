#include "tools/syslog/Store.h"

namespace Syslog
{
namespace
{

// What a sender's entry in the map takes, beside its messages.
constexpr size_t SenderFootprint = 96;
constexpr int64_t NoNext = -1;

auto SendersAt(auto& senders, uint32_t address)
{
    return address == 0 ? std::pair(senders.begin(), senders.end()) : senders.equal_range(address);
}

} // namespace

TStore::TStore(const TSyslogSettings& settings, TClock clock, TCapacity capacity)
    : m_Settings(settings),
      m_Clock(std::move(clock)),
      m_Capacity(capacity),
      m_Load(capacity),
      m_Notice(settings, capacity),
      m_Archive(settings, m_Notice, capacity)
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

    const int64_t number = m_Dropped + std::ssize(m_Messages);
    const auto [entry, isNew] = m_Senders.try_emplace(address, TSender{.First = number});
    TSender& sender = entry->second;
    if (!isNew)
        m_NextOfSender[Index(sender.Last)] = number;
    sender.Last = number;
    ++sender.Count;
    ++sender.Unread;
    message.EventId = m_FirstEventId + number;
    m_Load.Add(1, Footprint(message) + (isNew ? SenderFootprint : 0));
    m_Messages.push_back(std::move(message));
    m_NextOfSender.push_back(NoNext);
    // The new message stays, however long it is.
    while (m_Load.Exceeded() && m_Messages.size() > 1)
        DropOldest();
    OnAdded();
}

void TStore::Clear()
{
    OnClearing();
    m_Messages.clear();
    m_NextOfSender.clear();
    m_Senders.clear();
    m_Load.Reset();
    m_Dropped = 0;
    m_FirstEventId = 1;
    m_Notice.Recovered(TDropNotice::THolder::List);
}

void TStore::Refused(int64_t count)
{
    m_Notice.Dropped(TDropNotice::THolder::Arriving, count);
}

void TStore::CaughtUp()
{
    m_Notice.Recovered(TDropNotice::THolder::Arriving);
}

void TStore::LetGoIncomplete(int64_t count)
{
    m_Notice.Dropped(TDropNotice::THolder::Incomplete, count);
}

void TStore::NoneIncomplete()
{
    m_Notice.Recovered(TDropNotice::THolder::Incomplete);
}

void TStore::FragmentsLost(int64_t frames)
{
    m_Notice.Dropped(TDropNotice::THolder::Fragments, frames);
}

void TStore::FragmentsCaughtUp()
{
    m_Notice.Recovered(TDropNotice::THolder::Fragments);
}

void TStore::DropOldest()
{
    // The oldest message of all is also its sender's first, and it is unread only when all of that sender's are.
    const TSyslogListNode& oldest = m_Messages.front();
    const auto entry = m_Senders.find(oldest.Address);
    TSender& sender = entry->second;
    if (sender.Count == sender.Unread)
        --sender.Unread;
    size_t bytes = Footprint(oldest);
    if (--sender.Count == 0)
    {
        m_Senders.erase(entry);
        bytes += SenderFootprint;
    }
    else
        sender.First = m_NextOfSender.front();
    m_Load.Remove(1, bytes);
    m_Messages.pop_front();
    m_NextOfSender.pop_front();
    ++m_Dropped;
    m_Notice.Dropped(TDropNotice::THolder::List);
}

TSenderSummary TStore::GetSummary(uint32_t address) const
{
    TSenderSummary summary;
    for (auto [entry, end] = SendersAt(m_Senders, address); entry != end; ++entry)
    {
        const TSender& sender = entry->second;
        const QDateTime& last = Numbered(sender.Last).ReceiveTime;
        summary.Total += sender.Count;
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
        for (int64_t number = entry->second.First; number != NoNext; number = m_NextOfSender[Index(number)])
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
