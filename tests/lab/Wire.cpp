#include "lab/Wire.h"

#include <algorithm>

#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>

namespace Lab
{
namespace
{

using TClock = std::chrono::steady_clock;

constexpr size_t EthernetHeaderSize = 14;

std::vector<TAdapter> AdaptersFor(const TPlant& plant)
{
    std::vector<TAdapter> adapters{TAdapter::Default(0)};
    for (const TDevice& device : plant.Devices)
    {
        while (std::ssize(adapters) <= device.Adapter)
            adapters.push_back(TAdapter::Default(static_cast<int>(adapters.size())));
        if (device.Routed)
            adapters[device.Adapter].Gateway = GatewayIp(device.Adapter);
    }
    return adapters;
}

TBytes Readdressed(TByteView frame, const TMac& from, const TMac& to)
{
    return TWriter().Mac(to).Mac(from).Bytes(frame.subspan(12)).Data;
}

} // namespace

TWire::TVisit::TVisit(TWire& wire) : m_Wire(wire)
{
    wire.m_Mutex.lock();
    wire.FollowClock();
}

// The visitor may have put something on the agenda.
TWire::TVisit::~TVisit()
{
    m_Wire.m_Mutex.unlock();
    m_Wire.Wake();
}

TWire::TWire(TPlant& plant, std::vector<TAdapter> adapters)
    : m_Plant(plant),
      m_Cabling(adapters.empty() ? AdaptersFor(plant) : std::move(adapters)),
      m_Socket(m_Cabling.OpenSocket(AF_PACKET, SOCK_RAW)),
      m_Alarm(Checked(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK), "create an event")),
      m_Start(TClock::now() - plant.Now())
{
    plant.Output = [this](const TDatagram& datagram) { FromDevice(datagram); };
    m_Thread = std::thread(&TWire::Serve, this);
}

TWire::~TWire()
{
    m_Stopping = true;
    Wake();
    m_Thread.join();
    m_Plant.Output = nullptr;
}

void TWire::Skip(TDuration span)
{
    With([&] {
        m_Start -= span;
        FollowClock();
    });
}

std::vector<TSeenFrame> TWire::Frames()
{
    return With([&] { return m_Frames; });
}

size_t TWire::RejectedFrames()
{
    return With([&] { return m_Rejected; });
}

void TWire::Inject(TByteView frame, int adapter)
{
    m_Socket.Send(m_Cabling.SegmentLinks.at(adapter), frame);
}

void TWire::SendJunk(int count, int adapter)
{
    const TAdapter& station = Adapter(adapter);
    const TEndpoint from{{0x02, 0xBA, 0xD0, 0, 0, 1}, station.Ip + 1, DevicePort};
    for (int sent = 0; sent < count; ++sent)
        Inject(With([&] { return JunkFrame(from, {station.Mac, station.Ip, DevicePort}, m_Plant.Random); }), adapter);
}

TDescriptor TWire::OpenSocket(int type, TIp ip, uint16_t port)
{
    if (ip)
        With([&] { m_Cabling.Hold(ip); });
    TDescriptor socket = m_Cabling.OpenSocket(AF_INET, type);
    const int on = 1;
    if (port)
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(ip)}};
    Checked(bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), "bind a socket in the plant");
    return socket;
}

void TWire::Serve()
{
    while (!m_Stopping)
    {
        pollfd sources[] = {{m_Socket.Descriptor(), POLLIN}, {m_Alarm, POLLIN}};
        poll(sources, std::size(sources), ServeBatch());
        eventfd_t count = 0;
        if (sources[1].revents)
            eventfd_read(m_Alarm, &count);
    }
}

// Returns how many milliseconds the thread may sleep; -1 for no limit.
int TWire::ServeBatch()
{
    const std::lock_guard lock(m_Mutex);
    FollowClock();
    const std::vector<int>& segments = m_Cabling.SegmentLinks;
    const std::function take = [&](int link, TByteView frame) {
        if (link == m_Cabling.StackLink)
            FromStack(frame);
        else if (const auto segment = std::ranges::find(segments, link); segment != segments.end())
            FromStation(static_cast<int>(segment - segments.begin()), frame);
    };
    for (int served = 0; served < 256 && m_Socket.Receive(take);)
        ++served;
    const std::optional<TDuration> deadline = m_Plant.NextDeadline();
    return deadline ? static_cast<int>(std::clamp<TDuration::rep>((*deadline - m_Plant.Now()).count(), 0, 60000)) : -1;
}

void TWire::Wake() const
{
    eventfd_write(m_Alarm, 1);
}

void TWire::FollowClock()
{
    m_Plant.AdvanceTo(std::chrono::duration_cast<TDuration>(TClock::now() - m_Start));
}

void TWire::FromStation(int adapter, TByteView bytes)
{
    TReader in(bytes);
    in.Skip(12);
    const uint16_t etherType = in.U16();
    if (etherType == EtherTypeArp)
        AnswerArp(adapter, in);
    if (etherType != EtherTypeIp)
        return;

    const std::optional<TFrame> frame = ParseFrame(bytes);
    if (!frame)
    {
        ++m_Rejected;
        return;
    }
    if (frame->To.Port != DevicePort)
        return ToHost(adapter, *frame, bytes);

    if (m_Plant.KeepsRecords)
        m_Frames.push_back({*frame, adapter});
    const bool isRouted = frame->To.Mac == Adapter(adapter).GatewayMac;
    const TPeer from{frame->From.Ip, frame->From.Port, isRouted ? frame->To.Mac : frame->From.Mac};
    m_Plant.Deliver(frame->To.Ip, frame->Payload, from,
                    [&](const TDevice& device) { return Reaches(adapter, frame->To.Mac, device); });
}

void TWire::AnswerArp(int adapter, TReader in)
{
    constexpr uint32_t EthernetAndIp = 0x00010800;
    constexpr uint32_t Request = 0x06040001; // with the two address sizes
    constexpr uint32_t Reply = 0x06040002;
    if (in.Left() < 28 || in.U32() != EthernetAndIp || in.U32() != Request)
        return;
    const TMac askerMac = in.Mac();
    const TIp askerIp = in.U32();
    in.Skip(6);
    const TIp wanted = in.U32();

    const auto answer = [&](const TMac& mac) {
        TWriter out;
        out.Mac(askerMac).Mac(mac).U16(EtherTypeArp).U32(EthernetAndIp).U32(Reply);
        Inject(out.Mac(mac).U32(wanted).Mac(askerMac).U32(askerIp).PadTo(60).Data, adapter);
    };
    if (wanted && wanted == Adapter(adapter).Gateway)
        answer(Adapter(adapter).GatewayMac);
    for (const TDevice& device : m_Plant.Devices)
        if (device.Ip == wanted && device.IsAlive() && Reaches(adapter, BroadcastMac, device))
            answer(device.Mac);
}

// Whatever is not the protocol, the plant's kernel answers for the device: ping, TCP and other UDP.
void TWire::ToHost(int adapter, const TFrame& frame, TByteView bytes)
{
    constexpr uint8_t EchoRequest = 8;
    const TIp ip = frame.To.Ip;
    // The station has no socket on its port, so its kernel complains about the replies; that is nothing to look up.
    if (frame.Protocol == ProtocolIcmp && !m_Cabling.Holds(ip) &&
        (frame.Payload.empty() || frame.Payload[0] != EchoRequest))
        return;

    const auto device = std::ranges::find_if(m_Plant.Devices, [&](const TDevice& each) {
        return each.Ip == ip && each.IsAlive() && Reaches(adapter, frame.To.Mac, each);
    });
    if (device == m_Plant.Devices.end())
        return;
    m_Answering[ip] = &*device;
    m_Cabling.Hold(ip);
    m_Socket.Send(m_Cabling.StackLink, Readdressed(bytes, frame.From.Mac, StackMac));
}

void TWire::FromStack(TByteView bytes)
{
    constexpr size_t SourceOffset = EthernetHeaderSize + 12;
    if (bytes.size() < SourceOffset + 4 || TReader(bytes.subspan(12)).U16() != EtherTypeIp)
        return;
    const TIp source = TReader(bytes.subspan(SourceOffset)).U32();
    const TDevice*& device = m_Answering[source];
    if (!device || device->Ip != source || !device->IsAlive())
        device = m_Plant.FindByIp(source);
    if (device)
        Inject(Readdressed(bytes, MacOnSegment(*device), Adapter(device->Adapter).Mac), device->Adapter);
}

void TWire::FromDevice(const TDatagram& datagram)
{
    const TDevice& device = *datagram.Device;
    const TAdapter& adapter = Adapter(device.Adapter);
    const TPeer& peer = datagram.To;
    const TEndpoint from{MacOnSegment(device), datagram.Source, datagram.SourcePort};
    const TEndpoint to{device.Routed || peer.Mac == TMac{} ? adapter.Mac : peer.Mac, peer.Ip ? peer.Ip : adapter.Ip,
                       peer.Port};
    for (const TBytes& frame : BuildFragments({.From = from, .To = to, .Payload = datagram.Bytes}, ++m_Identification))
        Inject(frame, device.Adapter);
}

bool TWire::Reaches(int adapter, const TMac& destination, const TDevice& device) const
{
    return device.Adapter == adapter &&
           (destination == MacOnSegment(device) || (destination == BroadcastMac && !device.Routed));
}

const TMac& TWire::MacOnSegment(const TDevice& device) const
{
    return device.Routed ? Adapter(device.Adapter).GatewayMac : device.Mac;
}

} // namespace Lab
