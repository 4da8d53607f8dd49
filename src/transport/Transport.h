// The station's way to its devices: requests out as raw frames on every adapter, replies in to the dispatcher.
#pragma once

#include "protocol/Dispatcher.h"
#include "protocol/Packet.h"
#include "transport/Frame.h"
#include "transport/PacketQueue.h"

class TWinpcapThreadReceive;
class TWinpcapThreadSend;

struct TTransportSettings
{
    // The station's own UDP port.
    uint16_t Port = Intp::DevicePort;
    // Requests per millisecond; anything below one means one.
    int SendSleepTime = 0;
};

// Belongs to the GUI thread. Both handlers are called from its event loop, never from inside a call to this class.
class TTransport : private QObject
{
public:
    // `text` is the message for the operator, `detail` a further line that names the adapter or the remedy.
    using TErrorSink = std::function<void(const std::string& text, const std::string& detail)>;

    explicit TTransport(TErrorSink onError, TPacketQueue::THandler onReply = Intp::DispatchPacket);
    ~TTransport() override;

    // Opens the adapters that are up now. When none is usable the sink is told, and requests are discarded.
    void Start(const TTransportSettings& settings = {});
    // Joins the threads. Requests not yet sent and replies not yet delivered are discarded.
    void Stop();

    // `mac` is the device's address, or the broadcast address when no known device has that IP address.
    void Send(uint32_t ip, Intp::TMacAddr mac, Intp::TBytes datagram);
    // How many requests wait for their turn.
    size_t Backlog() const;

    // Queues a reply made up from a device list behind those received so far. It is never dropped, and needs no Start.
    void PushReply(uint32_t sourceIp, Intp::TBytes datagram) { m_Replies.Push(sourceIp, datagram); }

private:
    void Report(const std::string& text, const std::string& detail);
    void customEvent(QEvent*) override;

    const TErrorSink m_OnError;
    std::mutex m_ErrorLock;
    std::vector<std::pair<std::string, std::string>> m_Errors;
    TPacketQueue m_Replies;
    std::unique_ptr<TWinpcapThreadReceive> m_Receiver;
    std::unique_ptr<TWinpcapThreadSend> m_Sender;
};
