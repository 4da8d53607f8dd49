#include "lab/TftpClient.h"

#include <sys/socket.h>

namespace Lab
{
namespace
{

constexpr uint16_t ReadRequest = 1, WriteRequest = 2, Data = 3, Acknowledge = 4;
constexpr size_t BlockSize = 512;
constexpr TDuration PollInterval{1};
constexpr int MaxIdlePolls = 10'000;
constexpr int PollsBeforeResending = 1'000;

} // namespace

TTftpClient::TTftpClient(TDescriptor socket, TIp server, uint16_t port)
    : m_Socket(std::move(socket)), m_Server{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr{htonl(server)}}
{}

void TTftpClient::Get(const std::string& name)
{
    Request(ReadRequest, name);
}

void TTftpClient::Put(const std::string& name, TBytes file)
{
    m_File = std::move(file);
    Request(WriteRequest, name);
}

void TTftpClient::Run(const std::shared_ptr<TTftpClient>& client, TPlant& plant, const TOnEnd& onEnd)
{
    const TState state = client->Poll();
    if (state == TState::Running)
        plant.After(PollInterval, [client, &plant, onEnd] { Run(client, plant, onEnd); });
    else
        onEnd(state == TState::Done ? std::optional(client->m_File) : std::nullopt);
}

void TTftpClient::Request(uint16_t operation, const std::string& name)
{
    Send(TWriter().U16(operation).Text(name, name.size() + 1).Text("octet", 6));
}

void TTftpClient::Send(const TWriter& packet)
{
    m_Last = packet.Data;
    sendto(m_Socket, m_Last.data(), m_Last.size(), MSG_DONTWAIT, reinterpret_cast<const sockaddr*>(&m_Server),
           sizeof m_Server);
}

// The server answers from a port of its own, to which the rest of the transfer goes.
TTftpClient::TState TTftpClient::Poll()
{
    std::array<uint8_t, 4 + BlockSize> packet{};
    socklen_t addressSize = sizeof m_Server;
    const ssize_t size = recvfrom(m_Socket, packet.data(), packet.size(), MSG_DONTWAIT,
                                  reinterpret_cast<sockaddr*>(&m_Server), &addressSize);
    if (size < 4)
    {
        if (++m_IdlePolls % PollsBeforeResending == 0)
            Send(TWriter().Bytes(m_Last));
        return m_IdlePolls < MaxIdlePolls ? TState::Running : TState::Failed;
    }
    m_IdlePolls = 0;
    return Take(TReader(TByteView(packet).first(size)));
}

TTftpClient::TState TTftpClient::Take(TReader in)
{
    const uint16_t operation = in.U16();
    const size_t block = in.U16();
    if (operation == Data && block == m_Block + 1)
    {
        const TByteView data = in.Rest();
        m_File.insert(m_File.end(), data.begin(), data.end());
        Send(TWriter().U16(Acknowledge).U16(++m_Block));
        return data.size() < BlockSize ? TState::Done : TState::Running;
    }
    if (operation == Data && m_Block > 0 && block == m_Block) // our acknowledgement was lost
        Send(TWriter().U16(Acknowledge).U16(m_Block));
    if (operation == Acknowledge && block == m_Block)
    {
        if (m_Block * BlockSize > m_File.size())
            return TState::Done;
        const TByteView rest = TByteView(m_File).subspan(m_Block * BlockSize);
        Send(TWriter().U16(Data).U16(++m_Block).Bytes(rest.first(std::min(BlockSize, rest.size()))));
    }
    return operation == Data || operation == Acknowledge ? TState::Running : TState::Failed;
}

} // namespace Lab
