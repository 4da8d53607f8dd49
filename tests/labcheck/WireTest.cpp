// The station's kernel is the outside judge here: its sockets accept only correct frames and correct ARP.
#include "lab/Wire.h"

#include <gmock/gmock.h>

#include <netinet/in.h>
#include <poll.h>

using namespace Lab;
using namespace std::chrono_literals;

namespace
{

struct TAddress : sockaddr_in
{
    TAddress(TIp ip = 0, uint16_t port = 0) : sockaddr_in{AF_INET, htons(port), {htonl(ip)}} {}
    operator sockaddr*() { return reinterpret_cast<sockaddr*>(this); }
    TIp Ip() const { return ntohl(sin_addr.s_addr); }
};

constexpr socklen_t AddressSize = sizeof(sockaddr_in);

TDescriptor StationSocket(uint16_t port)
{
    TDescriptor station(socket(AF_INET, SOCK_DGRAM, 0));
    Checked(bind(station, TAddress(0, port), AddressSize), "bind");
    return station;
}

void SendTo(int socket, TIp ip, uint16_t port, const TBytes& bytes)
{
    sendto(socket, bytes.data(), bytes.size(), 0, TAddress(ip, port), AddressSize);
}

// Empty when nothing comes.
TBytes Receive(int socket, TAddress* from = nullptr, TDuration patience = 30s)
{
    pollfd source{socket, POLLIN};
    if (poll(&source, 1, static_cast<int>(patience.count())) != 1)
        return {};
    TBytes bytes(2000);
    TAddress sender;
    socklen_t size = AddressSize;
    bytes.resize(std::max<ssize_t>(0, recvfrom(socket, bytes.data(), bytes.size(), 0, sender, &size)));
    if (from)
        *from = sender;
    return bytes;
}

const TBytes Echo{8, 0, 0xF7, 0xFF, 0, 0, 0, 0};

// The first echo waits for an ARP answer, which a busy plant can give too late, and is then lost: so it is sent again.
TBytes Ping(int socket, TIp ip, TAddress* from)
{
    for (int attempt = 0; attempt < 30; ++attempt)
    {
        SendTo(socket, ip, 0, Echo);
        if (TBytes reply = Receive(socket, from, 1s); !reply.empty())
            return reply;
    }
    return {};
}

TBytes Plain(uint16_t command, const TMac& mac)
{
    return TWriter().U16(command).U16(0).U16(4).Mac(mac).Zeros(4).Data;
}

} // namespace

TEST(LabWire, DevicesAnswerOnTwoAdaptersAndBehindTheGateway)
{
    TPlant plant;
    const std::pair<TDevice&, TMac> cases[] = {
        {plant.Add(), TAdapter::Default(0).Mac},
        {plant.Add({}, {.Adapter = 1}), TAdapter::Default(1).Mac},
        {plant.Add({}, {.Routed = true}), TAdapter::Default(0).GatewayMac},
    };
    TWire wire(plant);
    const TDescriptor station = StationSocket(2000);
    const TDescriptor syslog = StationSocket(SyslogPort);

    for (const auto& [device, cardMac] : cases)
    {
        TAddress from;
        SendTo(station, device.Ip, DevicePort, Plain(0x115, device.Mac));
        EXPECT_EQ(Receive(station, &from), TWriter().U32(0x01150000).U16(6).Mac(device.Mac).Mac(cardMac).Data);
        EXPECT_EQ(from.Ip(), device.Ip);

        wire.With([&] { device.SetLink(3, false); });
        const TBytes text = Receive(syslog);
        EXPECT_THAT(std::string(text.begin(), text.end()),
                    testing::MatchesRegex("<132>... .. ..:..:.. [0-9.]+ Port 3 link change, Link Down."));
    }
    EXPECT_EQ(wire.Frames().at(1).Adapter, 1);
    EXPECT_EQ(wire.Frames().at(2).To.Mac, wire.Adapter().GatewayMac);
    EXPECT_EQ(wire.RejectedFrames(), 0u);
}

TEST(LabWire, OnlyLiveDevicesAreHostsForTcpUdpAndPing)
{
    TPlant plant;
    TDevice* const devices[] = {&plant.Add(), &plant.Add({}, {.Routed = true})};
    TWire wire(plant);
    const TDescriptor server = wire.OpenSocket(SOCK_STREAM, 0, 80);
    ASSERT_EQ(listen(server, 4), 0);
    const TDescriptor tftp = StationSocket(69);
    const TDescriptor ping(socket(AF_INET, SOCK_RAW, IPPROTO_ICMP));

    for (TDevice* device : devices)
    {
        TAddress peer;
        const TBytes reply = Ping(ping, device->Ip, &peer);
        ASSERT_GT(reply.size(), 20u) << "an echo reply";
        EXPECT_EQ(reply[20], 0);
        EXPECT_EQ(peer.Ip(), device->Ip);

        const TDescriptor browser(socket(AF_INET, SOCK_STREAM, 0));
        ASSERT_EQ(connect(browser, TAddress(device->Ip, 80), AddressSize), 0);
        const TDescriptor connection(accept(server, nullptr, nullptr));
        socklen_t size = AddressSize;
        getsockname(connection, peer, &size);
        EXPECT_EQ(peer.Ip(), device->Ip);
        TBytes upload(300000, 7);
        const std::jthread sender([&] { send(browser, upload.data(), upload.size(), 0); });
        TBytes received(upload.size());
        recv(connection, received.data(), received.size(), MSG_WAITALL);
        EXPECT_TRUE(received == upload);

        const TDescriptor client = wire.OpenSocket(SOCK_DGRAM, device->Ip);
        SendTo(client, StationIp(), 69, {1});
        EXPECT_EQ(Receive(tftp, &peer), TBytes{1});
        SendTo(tftp, peer.Ip(), ntohs(peer.sin_port), {2});
        EXPECT_EQ(Receive(client), TBytes{2});

        wire.With([&] { device->Faults.Silent = true; });
        while (!Receive(ping, nullptr, 0ms).empty()) // late answers to an echo sent again
            continue;
        SendTo(ping, device->Ip, 0, Echo);
        EXPECT_EQ(Receive(ping, nullptr, 100ms), TBytes{});
    }
}

TEST(LabWire, EverySpoiltByteOfARequestIsNoticed)
{
    const TBytes good =
        BuildFrame({.From = {.Ip = 1, .Port = 2}, .To = {.Ip = 3, .Port = 4}, .Payload = TBytes(19, 5)});
    ASSERT_TRUE(ParseFrame(good));
    for (size_t offset = 12; offset < good.size(); ++offset)
    {
        TBytes spoilt = good;
        spoilt[offset] ^= 0x10;
        EXPECT_FALSE(ParseFrame(spoilt)) << offset;
        EXPECT_FALSE(ParseFrame(TByteView(good).first(offset))) << offset;
    }
}
