#include "support/TftpServer.h"

#include <csignal>
#include <fstream>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

bool IsListening()
{
    std::ifstream sockets("/proc/thread-self/net/udp");
    for (std::string line; std::getline(sockets, line);)
        if (line.find(":0045 ") != std::string::npos)
            return true;
    return false;
}

} // namespace

TTftpServer::TTftpServer(const std::filesystem::path& folder)
{
    // The server insists on changing its user and groups, which a user namespace forbids: fakeroot lets it believe so.
    std::vector<std::string> words{"setsid",   "fakeroot", "/usr/sbin/in.tftpd", "--foreground", "--ipv4",
                                   "--secure", "--create", "--permissive",       "--user",       "root",
                                   folder};
    std::vector<char*> arguments;
    for (std::string& word : words)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);
    if (posix_spawnp(&m_Process, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0)
        throw std::runtime_error("cannot start the TFTP server");
    for (int attempt = 0; attempt < 3000 && !IsListening(); ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

TTftpServer::~TTftpServer()
{
    // fakeroot stops its daemon on an interrupt, but not on SIGTERM, which would leave the daemon running for good.
    kill(-m_Process, SIGINT);
    waitpid(m_Process, nullptr, 0);
}
