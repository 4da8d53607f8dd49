// One TFTP transfer (RFC 1350) of a device. It never blocks, since the plant's thread also carries its packets. What it
// sent last it sends again after a second of silence, and a block that comes twice it acknowledges again.
#pragma once

#include "lab/Descriptor.h"
#include "lab/Plant.h"

#include <netinet/in.h>

namespace Lab
{

class TTftpClient
{
public:
    // Hears of the end: with the file, or with nothing after an error or ten seconds of silence.
    using TOnEnd = std::function<void(std::optional<TBytes>)>;

    TTftpClient(TDescriptor socket, TIp server, uint16_t port);

    void Get(const std::string& name);
    void Put(const std::string& name, TBytes file);

    static void Run(const std::shared_ptr<TTftpClient>& client, TPlant& plant, const TOnEnd& onEnd);

private:
    enum class TState
    {
        Running,
        Done,
        Failed
    };

    void Request(uint16_t operation, const std::string& name);
    void Send(const TWriter& packet);
    TState Poll();
    TState Take(TReader in);

    TDescriptor m_Socket;
    sockaddr_in m_Server{};
    TBytes m_File;
    TBytes m_Last; // the packet sent last
    size_t m_Block = 0;
    int m_IdlePolls = 0;
};

} // namespace Lab
