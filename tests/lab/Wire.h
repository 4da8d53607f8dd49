// Puts a plant on real adapters of the calling process's network namespace, which must be a private one.
//
//     TPlant plant;
//     TDevice& device = plant.Add();
//     TWire wire(plant);
//     wire.With([&] { device.SetLink(3, false); });
//
// A thread serves the plant for as long as the wire lives. Meanwhile, touch the plant and its devices only in With.
#pragma once

#include "lab/Cabling.h"
#include "lab/Frame.h"
#include "lab/PacketSocket.h"
#include "lab/Plant.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace Lab
{

// An IPv4 frame of the station that a device would accept.
struct TSeenFrame : TFrame
{
    int Adapter = 0;
};

class TWire
{
public:
    // Without adapters: the default ones, as many as the plant's devices use, with a gateway where one is routed.
    explicit TWire(TPlant& plant, std::vector<TAdapter> adapters = {});
    ~TWire();

    // Runs a function while the plant stands still, and returns a copy of its result. Calls may nest.
    template <class F>
    auto With(F&& function)
    {
        const TVisit visit(*this);
        return function();
    }

    const TAdapter& Adapter(int index = 0) const { return m_Cabling.Adapters.at(index); }

    // Moves the plant's clock ahead of real time.
    void Skip(TDuration span);

    // The station's datagrams to the device port, oldest first.
    std::vector<TSeenFrame> Frames();
    // How many IPv4 frames of the station had a wrong length or checksum.
    size_t RejectedFrames();

    // Any bytes, to the station.
    void Inject(TByteView frame, int adapter = 0);
    void SendJunk(int count, int adapter = 0);

    // A bound socket on the plant's side, of SOCK_STREAM or SOCK_DGRAM. With the address 0 it serves every device, and
    // getsockname on an accepted connection tells which one was meant. Only live devices send and receive.
    TDescriptor OpenSocket(int type, TIp ip, uint16_t port = 0);

private:
    class TVisit
    {
    public:
        explicit TVisit(TWire& wire);
        ~TVisit();

    private:
        TWire& m_Wire;
    };

    void Serve();
    int ServeBatch();
    void Wake() const;
    void FollowClock();

    void FromStation(int adapter, TByteView bytes);
    void AnswerArp(int adapter, TReader in);
    void ToHost(int adapter, const TFrame& frame, TByteView bytes);
    void FromStack(TByteView bytes);
    void FromDevice(const TDatagram& datagram);

    bool Reaches(int adapter, const TMac& destination, const TDevice& device) const;
    const TMac& MacOnSegment(const TDevice& device) const;

    TPlant& m_Plant;
    TCabling m_Cabling;
    TPacketSocket m_Socket;
    TDescriptor m_Alarm;
    std::chrono::steady_clock::time_point m_Start;
    std::map<TIp, const TDevice*> m_Answering; // of the devices that share an address, the one last spoken to
    std::vector<TSeenFrame> m_Frames;
    size_t m_Rejected = 0;
    // Of the datagrams that devices send, for those that go in fragments.
    uint16_t m_Identification = 0;
    std::recursive_mutex m_Mutex;
    std::atomic<bool> m_Stopping = false;
    std::thread m_Thread;
};

} // namespace Lab
