#include "lab/WebServer.h"

#include <algorithm>
#include <list>
#include <sstream>

#include <netinet/in.h>
#include <poll.h>

namespace Lab
{
namespace
{

// Nothing while the request is incomplete.
std::optional<TWebRequest> ParseRequest(const std::string& bytes)
{
    const size_t headEnd = bytes.find("\r\n\r\n");
    if (headEnd == std::string::npos)
        return std::nullopt;

    TWebRequest request;
    std::istringstream head(bytes.substr(0, headEnd));
    std::string version;
    head >> request.Method >> request.Target >> version;
    for (std::string name, value; std::getline(head >> std::ws, name, ':') && std::getline(head, value, '\r');)
    {
        std::ranges::transform(name, name.begin(), [](unsigned char letter) { return std::tolower(letter); });
        request.Headers[name] = value.erase(0, value.find_first_not_of(' '));
    }

    const size_t bodySize = std::strtoul(request.Header("content-length").c_str(), nullptr, 10);
    if (bytes.size() - headEnd - 4 < bodySize)
        return std::nullopt;
    request.Body = bytes.substr(headEnd + 4, bodySize);
    return request;
}

TIp OwnAddressOf(int socket)
{
    sockaddr_in address{};
    socklen_t size = sizeof address;
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohl(address.sin_addr.s_addr);
}

} // namespace

TWebServer::TWebServer(TPlant& plant, TWire& wire)
    : m_Plant(plant), m_Wire(wire), m_Listener(wire.OpenSocket(SOCK_STREAM, 0, 80))
{
    Checked(listen(m_Listener, SOMAXCONN), "listen for web requests");
    m_Thread = std::thread([this] { Serve(); });
}

TWebServer::~TWebServer()
{
    shutdown(m_Listener, SHUT_RDWR);
    m_Thread.join();
}

void TWebServer::Serve()
{
    std::list<TConnection> connections;
    for (;;)
    {
        std::vector<pollfd> sources{{m_Listener, POLLIN}};
        for (const TConnection& connection : connections)
            sources.push_back({connection.Socket, POLLIN});
        poll(sources.data(), sources.size(), -1);
        if (sources.front().revents & POLLHUP)
            return;

        auto source = sources.begin();
        connections.remove_if([&](TConnection& connection) { return (++source)->revents && !Serve(connection); });
        if (sources.front().revents)
            if (const int socket = accept4(m_Listener, nullptr, nullptr, SOCK_CLOEXEC); socket >= 0)
                connections.push_back({TDescriptor(socket)});
    }
}

bool TWebServer::Serve(TConnection& connection)
{
    std::array<char, 65536> buffer;
    const ssize_t count = recv(connection.Socket, buffer.data(), buffer.size(), 0);
    if (count <= 0)
        return false;
    const std::optional<TWebRequest> request = ParseRequest(connection.Received.append(buffer.data(), size_t(count)));
    if (!request)
        return true;

    const TWebAnswer answer = m_Wire.With([&] {
        TDevice* device = m_Plant.FindByIp(OwnAddressOf(connection.Socket));
        return device ? AnswerWebRequest(*device, *request) : TWebAnswer{TWebAnswer::HangUp};
    });
    if (answer.Status == TWebAnswer::HangUp || answer.Status == TWebAnswer::Silence)
        return answer.Status == TWebAnswer::Silence;

    const std::string bytes = "HTTP/1.1 " + std::to_string(answer.Status) + " Answer\r\n" + answer.Headers +
                              "Content-Length: " + std::to_string(answer.Body.size()) +
                              "\r\nConnection: close\r\n\r\n" + answer.Body;
    send(connection.Socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    return false;
}

} // namespace Lab
