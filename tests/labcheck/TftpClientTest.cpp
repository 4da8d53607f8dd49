// A device's TFTP transfer against a server played by hand on the loopback adapter, which loses a packet on demand.
#include "lab/TftpClient.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <sys/socket.h>

using namespace Lab;
using namespace std::chrono_literals;

namespace
{

constexpr uint16_t ReadRequest = 1, WriteRequest = 2, Data = 3, Acknowledge = 4;
const TIp Loopback = Ip(127, 0, 0, 1);

TDescriptor BoundSocket()
{
    TDescriptor bound(Checked(socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0), "socket"));
    const sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr{htonl(Loopback)}};
    Checked(bind(bound, reinterpret_cast<const sockaddr*>(&address), sizeof address), "bind");
    return bound;
}

uint16_t PortOf(int bound)
{
    sockaddr_in address{};
    socklen_t size = sizeof address;
    Checked(getsockname(bound, reinterpret_cast<sockaddr*>(&address), &size), "getsockname");
    return ntohs(address.sin_port);
}

// The station's side: one socket for the request, and one for the rest of the transfer, as servers do.
class TServer
{
public:
    explicit TServer(TPlant& plant) : m_Plant(plant) {}

    // The device's next packet, for which the plant's time moves on; how long that took is in `waited`.
    TBytes Receive(int from, TDuration* waited = nullptr)
    {
        const TDuration start = m_Plant.Now();
        for (int step = 0; step < 5'000; ++step)
        {
            TBytes packet(600);
            sockaddr_in sender{};
            socklen_t size = sizeof sender;
            const ssize_t length =
                recvfrom(from, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&sender), &size);
            if (length >= 0)
            {
                m_Client = ntohs(sender.sin_port);
                packet.resize(size_t(length));
                if (waited)
                    *waited = m_Plant.Now() - start;
                return packet;
            }
            m_Plant.AdvanceTo(m_Plant.Now() + 1ms);
        }
        return {};
    }

    void Send(const TBytes& packet) const
    {
        const sockaddr_in client{.sin_family = AF_INET, .sin_port = htons(m_Client), .sin_addr{htonl(Loopback)}};
        sendto(Transfer, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&client), sizeof client);
    }

    TDescriptor Requests = BoundSocket();
    TDescriptor Transfer = BoundSocket();

private:
    TPlant& m_Plant;
    uint16_t m_Client = 0;
};

TBytes Packet(uint16_t operation, uint16_t block, TByteView data = {})
{
    return TWriter().U16(operation).U16(block).Bytes(data).Data;
}

TBytes File(size_t size)
{
    TBytes file(size);
    for (size_t i = 0; i < size; ++i)
        file[i] = uint8_t(i * 7 + 3);
    return file;
}

} // namespace

TEST(LabTftp, AGetLivesThroughALostRequestAndALostAcknowledgement)
{
    TPlant plant;
    TServer server(plant);
    const auto client = std::make_shared<TTftpClient>(BoundSocket(), Loopback, PortOf(server.Requests));
    std::optional<std::optional<TBytes>> end;
    client->Get("image.bin");
    TTftpClient::Run(client, plant, [&](std::optional<TBytes> file) { end = std::move(file); });

    const TBytes request = server.Receive(server.Requests);
    ASSERT_EQ(request, TWriter().U16(ReadRequest).Text("image.bin", 10).Text("octet", 6).Data);
    TDuration silence{};
    EXPECT_EQ(server.Receive(server.Requests, &silence), request) << "the lost request is asked again";
    EXPECT_GE(silence, 900ms);

    const TBytes file = File(700);
    const TByteView first = TByteView(file).first(512), second = TByteView(file).subspan(512);
    server.Send(Packet(Data, 1, first));
    EXPECT_EQ(server.Receive(server.Transfer), Packet(Acknowledge, 1));
    server.Send(Packet(Data, 1, first));
    EXPECT_EQ(server.Receive(server.Transfer), Packet(Acknowledge, 1)) << "a block that comes again";
    server.Send(Packet(Data, 2, second));
    EXPECT_EQ(server.Receive(server.Transfer), Packet(Acknowledge, 2));

    plant.AdvanceTo(plant.Now() + 10ms);
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(*end, file);
}

TEST(LabTftp, APutLivesThroughALostBlock)
{
    TPlant plant;
    TServer server(plant);
    const auto client = std::make_shared<TTftpClient>(BoundSocket(), Loopback, PortOf(server.Requests));
    std::optional<std::optional<TBytes>> end;
    const TBytes file = File(600);
    client->Put("backup.bin", file);
    TTftpClient::Run(client, plant, [&](std::optional<TBytes> sent) { end = std::move(sent); });

    EXPECT_EQ(server.Receive(server.Requests),
              TWriter().U16(WriteRequest).Text("backup.bin", 11).Text("octet", 6).Data);
    server.Send(Packet(Acknowledge, 0));
    const TBytes block = server.Receive(server.Transfer);
    EXPECT_EQ(block, Packet(Data, 1, TByteView(file).first(512)));
    EXPECT_EQ(server.Receive(server.Transfer), block) << "the block that got no acknowledgement";
    server.Send(Packet(Acknowledge, 1));
    EXPECT_EQ(server.Receive(server.Transfer), Packet(Data, 2, TByteView(file).subspan(512)));
    server.Send(Packet(Acknowledge, 2));

    plant.AdvanceTo(plant.Now() + 10ms);
    ASSERT_TRUE(end.has_value());
    EXPECT_TRUE(end->has_value());
    EXPECT_TRUE(server.Receive(server.Transfer).empty()) << "nothing after the last acknowledgement";
}
