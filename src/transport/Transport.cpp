#include "transport/Transport.h"

#include "platform/Rights.h"
#include "transport/ReceiveThread.h"
#include "transport/SendThread.h"

#include <QCoreApplication>

namespace
{

std::string WhyNoAdapter()
{
    if (Platform::HasRawFrameRight())
        return "No Ethernet adapter is up. Bring one up and start the program again.";
    return "The program needs the capability CAP_NET_RAW. To grant it, start the program with:\n"
           "sudo -E setpriv --reuid=$(id -u) --regid=$(id -g) --init-groups --inh-caps=+net_raw "
           "--ambient-caps=+net_raw " +
           QCoreApplication::applicationFilePath().toStdString();
}

constexpr auto LeftEvent = QEvent::Type(QEvent::User + 1);

} // namespace

TTransport::TTransport(TErrorSink onError, TPacketQueue::THandler onReply)
    : m_OnError(std::move(onError)), m_Replies(std::move(onReply))
{}

TTransport::~TTransport() = default;

void TTransport::Start(const TTransportSettings& settings)
{
    StopSender();
    m_Receiver.reset();
    m_Receiver = std::make_unique<TWinpcapThreadReceive>(TCaptureFilter{Intp::DevicePort, settings.Port}, m_Replies);
    m_Sender = std::make_unique<TWinpcapThreadSend>(
        settings.Port, settings.SendSleepTime,
        [this](const std::string& text, const std::string& adapter) { Report(text, "Adapter: " + adapter); },
        [this] { PostLeft(); });
    if (!m_Sender->HasAdapter())
        Report("Can't find lan card or winpcap driver error", WhyNoAdapter());
}

void TTransport::Stop()
{
    StopSender();
    m_Receiver.reset();
    m_Replies.Clear();
}

// What waited in the sender is gone: its sessions count their time from now, as for a lost request.
void TTransport::StopSender()
{
    m_Sender.reset();
    for (TLane& lane : m_Lanes)
        lane.Discarded = lane.Queued;
    PostLeft();
}

Intp::TTicket TTransport::Send(uint32_t ip, Intp::TMacAddr mac, Intp::TBytes datagram, Intp::TAsker asker)
{
    const size_t index = Intp::LaneOf(asker);
    TLane& lane = m_Lanes[index];
    if (!m_Sender || !m_Sender->Enqueue(ip, mac, datagram, index, lane.Queued + 1))
        return 0;
    return Intp::TicketOf(index, ++lane.Queued);
}

size_t TTransport::Backlog() const
{
    return m_Sender ? m_Sender->Backlog() : 0;
}

// The sender's own count is read too: the reply to a request may be handled before the event that tells of it.
bool TTransport::HasLeft(Intp::TTicket ticket) const
{
    const size_t lane = Intp::LaneOfTicket(ticket);
    if (lane >= m_Lanes.size())
        return true;
    const uint64_t number = Intp::NumberOfTicket(ticket);
    const TLane& counts = m_Lanes[lane];
    return number <= std::max(counts.Told, counts.Discarded) || (m_Sender && number <= m_Sender->LeftUpTo(lane));
}

// From any thread. One event stands for every request that leaves until it is handled.
void TTransport::PostLeft()
{
    if (!m_LeftPosted.exchange(true))
        QCoreApplication::postEvent(this, new QEvent(LeftEvent));
}

void TTransport::TellLeft()
{
    m_LeftPosted = false;
    for (size_t index = 0; index < m_Lanes.size(); ++index)
    {
        TLane& lane = m_Lanes[index];
        const uint64_t left = std::max(lane.Discarded, m_Sender ? m_Sender->LeftUpTo(index) : lane.Queued);
        if (left <= lane.Told)
            continue;
        const uint64_t first = lane.Told + 1;
        lane.Told = left;
        m_OnLeft(Intp::TicketOf(index, first), Intp::TicketOf(index, left));
    }
}

void TTransport::Report(const std::string& text, const std::string& detail)
{
    const std::lock_guard lock(m_ErrorLock);
    m_Errors.emplace_back(text, detail);
    QCoreApplication::postEvent(this, new QEvent(QEvent::User));
}

void TTransport::customEvent(QEvent* event)
{
    if (event->type() == LeftEvent)
        return TellLeft();
    std::unique_lock lock(m_ErrorLock);
    const auto errors = std::exchange(m_Errors, {});
    lock.unlock();
    for (const auto& [text, detail] : errors)
        m_OnError(text, detail);
}
