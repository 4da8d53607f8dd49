#include "platform/Waiter.h"

#include <algorithm>
#include <system_error>

#include <sys/eventfd.h>
#include <unistd.h>

namespace Platform
{

TWaiter::TWaiter() : m_WakeEvent(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    if (m_WakeEvent < 0)
        throw std::system_error(errno, std::generic_category(), "eventfd");
    Watch(m_WakeEvent);
}

TWaiter::~TWaiter()
{
    close(m_WakeEvent);
}

void TWaiter::Watch(int descriptor)
{
    m_Watched.push_back({descriptor, POLLIN});
}

void TWaiter::Wait(std::optional<std::chrono::nanoseconds> limit)
{
    constexpr long Second = 1'000'000'000;
    const long nanoseconds = limit ? std::max<long>(limit->count(), 0) : 0;
    const timespec span{nanoseconds / Second, nanoseconds % Second};
    ppoll(m_Watched.data(), m_Watched.size(), limit ? &span : nullptr, nullptr);
    if (eventfd_t count = 0; IsReady(m_WakeEvent))
        eventfd_read(m_WakeEvent, &count);
}

bool TWaiter::IsReady(int descriptor) const
{
    return std::ranges::any_of(m_Watched, [=](const pollfd& entry) { return entry.fd == descriptor && entry.revents; });
}

void TWaiter::Wake() const
{
    eventfd_write(m_WakeEvent, 1);
}

} // namespace Platform
