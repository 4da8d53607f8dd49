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

} // namespace

TTransport::TTransport(TErrorSink onError, TPacketQueue::THandler onReply)
    : m_OnError(std::move(onError)), m_Replies(std::move(onReply))
{}

TTransport::~TTransport() = default;

void TTransport::Start(const TTransportSettings& settings)
{
    m_Sender.reset();
    m_Receiver.reset();
    m_Receiver = std::make_unique<TWinpcapThreadReceive>(TCaptureFilter{Intp::DevicePort, settings.Port}, m_Replies);
    m_Sender = std::make_unique<TWinpcapThreadSend>(
        settings.Port, settings.SendSleepTime,
        [this](const std::string& text, const std::string& adapter) { Report(text, "Adapter: " + adapter); });
    if (!m_Sender->HasAdapter())
        Report("Can't find lan card or winpcap driver error", WhyNoAdapter());
}

void TTransport::Stop()
{
    m_Sender.reset();
    m_Receiver.reset();
    m_Replies.Clear();
}

void TTransport::Send(uint32_t ip, Intp::TMacAddr mac, Intp::TBytes datagram)
{
    if (m_Sender)
        m_Sender->Enqueue(ip, mac, datagram);
}

size_t TTransport::Backlog() const
{
    return m_Sender ? m_Sender->Backlog() : 0;
}

void TTransport::Report(const std::string& text, const std::string& detail)
{
    const std::lock_guard lock(m_ErrorLock);
    m_Errors.emplace_back(text, detail);
    QCoreApplication::postEvent(this, new QEvent(QEvent::User));
}

void TTransport::customEvent(QEvent*)
{
    std::unique_lock lock(m_ErrorLock);
    const auto errors = std::exchange(m_Errors, {});
    lock.unlock();
    for (const auto& [text, detail] : errors)
        m_OnError(text, detail);
}
