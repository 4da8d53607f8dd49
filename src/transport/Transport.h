// The station's way to its devices: requests out as raw frames on every adapter, replies in to the dispatcher.
#pragma once

#include "protocol/Dispatcher.h"
#include "protocol/Packet.h"
#include "protocol/Session.h"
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

    // Opens the adapters that are up now, and discards the requests that still wait in a sender started before. When
    // none is usable the sink is told, and requests are discarded.
    void Start(const TTransportSettings& settings = {});
    // Joins the threads. Requests not yet sent and replies not yet delivered are discarded.
    void Stop();

    // `mac` is the device's address, or the broadcast address when no known device has that IP address. The
    // operator's requests leave ahead of the station's own. The ticket is zero for a request that was discarded.
    Intp::TTicket Send(uint32_t ip, Intp::TMacAddr mac, Intp::TBytes datagram,
                       Intp::TAsker asker = Intp::TAsker::Station);
    // How many requests wait for their turn.
    size_t Backlog() const;

    // Hears of the tickets of requests that have left, or that were discarded when the sender stopped or started, a
    // lane at a time and in their order.
    void OnLeft(std::function<void(Intp::TTicket first, Intp::TTicket last)> handler) { m_OnLeft = std::move(handler); }
    // Whether the request has left, or was discarded, also when OnLeft's handler is yet to hear of it.
    bool HasLeft(Intp::TTicket ticket) const;

    // Queues a reply made up from a device list behind those received so far. It is never dropped, and needs no Start.
    void PushReply(uint32_t sourceIp, Intp::TBytes datagram) { m_Replies.Push(sourceIp, datagram); }

private:
    // The requests of one asker, numbered from one. Only the GUI thread reads and writes these.
    struct TLane
    {
        uint64_t Queued = 0;
        uint64_t Discarded = 0; // every request up to this one was in a sender that has stopped
        uint64_t Told = 0;
    };

    void Report(const std::string& text, const std::string& detail);
    void PostLeft();
    void TellLeft();
    void StopSender();
    void customEvent(QEvent* event) override;

    const TErrorSink m_OnError;
    std::mutex m_ErrorLock;
    std::vector<std::pair<std::string, std::string>> m_Errors;
    std::array<TLane, Intp::Lanes> m_Lanes;
    std::function<void(Intp::TTicket, Intp::TTicket)> m_OnLeft = [](Intp::TTicket, Intp::TTicket) {};
    std::atomic<bool> m_LeftPosted = false;
    TPacketQueue m_Replies;
    std::unique_ptr<TWinpcapThreadReceive> m_Receiver;
    std::unique_ptr<TWinpcapThreadSend> m_Sender;
};
