// The conversation with the kernel's routing service, on which the network tables are built.
#pragma once

#include <functional>
#include <memory>

struct mnl_socket;
struct nlmsghdr;

namespace Platform
{

class TNetlinkSocket
{
public:
    // `groups` are the notifications to subscribe to.
    explicit TNetlinkSocket(unsigned groups = 0);

    // -1 when the socket could not be opened.
    int Descriptor() const;

    // Sends a request and passes each message of the answer to `onRow`. False when the kernel refuses it, or when a
    // table changed while it was being listed.
    bool Ask(nlmsghdr& request, std::function<void(const nlmsghdr&)> onRow = {});

    // Discards the waiting notifications without blocking. True when there were any, or some may have been missed.
    bool Drain();

private:
    std::unique_ptr<mnl_socket, int (*)(mnl_socket*)> m_Socket;
};

} // namespace Platform
