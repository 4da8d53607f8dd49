// Lets a worker thread sleep until a descriptor is readable, time is up or another thread wakes it.
#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include <poll.h>

namespace Platform
{

class TWaiter
{
public:
    TWaiter();
    TWaiter(const TWaiter&) = delete;
    TWaiter& operator=(const TWaiter&) = delete;
    ~TWaiter();

    void Watch(int descriptor);
    void Wait(std::optional<std::chrono::nanoseconds> limit = std::nullopt);
    // Whether the last Wait found input, or an error to collect, on this descriptor.
    bool IsReady(int descriptor) const;

    // From any thread. Ends the current Wait, or else the next.
    void Wake() const;

private:
    const int m_WakeEvent;
    std::vector<pollfd> m_Watched;
};

} // namespace Platform
