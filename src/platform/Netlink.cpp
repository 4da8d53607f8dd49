#include "platform/Netlink.h"

#include <cerrno>
#include <vector>

#include <libmnl/libmnl.h>

namespace Platform
{

TNetlinkSocket::TNetlinkSocket(unsigned groups)
    : m_Socket(mnl_socket_open2(NETLINK_ROUTE, SOCK_CLOEXEC), mnl_socket_close)
{
    if (m_Socket && mnl_socket_bind(m_Socket.get(), groups, MNL_SOCKET_AUTOPID) < 0)
        m_Socket.reset();
}

int TNetlinkSocket::Descriptor() const
{
    return m_Socket ? mnl_socket_get_fd(m_Socket.get()) : -1;
}

bool TNetlinkSocket::Ask(nlmsghdr& request, std::function<void(const nlmsghdr&)> onRow)
{
    if (!m_Socket || mnl_socket_sendto(m_Socket.get(), &request, request.nlmsg_len) < 0)
        return false;

    const mnl_cb_t forward = [](const nlmsghdr* message, void* context) {
        if (const auto& handler = *static_cast<decltype(onRow)*>(context))
            handler(*message);
        return MNL_CB_OK;
    };
    constexpr size_t LargestAnswer = 32768;
    std::vector<char> answer(LargestAnswer);
    int result = MNL_CB_OK;
    while (result == MNL_CB_OK)
    {
        const ssize_t size = mnl_socket_recvfrom(m_Socket.get(), answer.data(), answer.size());
        if (size > 0)
            result = mnl_cb_run(answer.data(), size, 0, 0, forward, &onRow);
        else if (size == 0 || errno != EINTR)
            return false;
    }
    return result == MNL_CB_STOP;
}

bool TNetlinkSocket::Drain()
{
    bool any = false;
    errno = 0;
    while (recv(Descriptor(), nullptr, 0, MSG_DONTWAIT | MSG_TRUNC) > 0 || errno == ENOBUFS)
    {
        any = true;
        errno = 0;
    }
    return any || errno != EAGAIN;
}

} // namespace Platform
