#include "support/Fifo.h"

#include <condition_variable>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;

TUnwrittenFifo::TUnwrittenFifo(const std::filesystem::path& path, std::chrono::milliseconds bound)
    : m_IsCreated(mkfifo(path.c_str(), 0600) == 0)
{
    if (!m_IsCreated)
        return;
    m_Releaser = std::jthread([path, bound](std::stop_token stop) {
        std::mutex mutex;
        std::condition_variable_any wake;
        std::unique_lock lock(mutex);
        // Nothing wakes the wait but the end of the test.
        const auto never = [] { return false; };
        wake.wait_for(lock, stop, bound, never);
        // Until the test ends, as a reader may open the pipe again.
        while (!stop.stop_requested())
        {
            if (const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); writer >= 0)
                close(writer);
            wake.wait_for(lock, stop, 10ms, never);
        }
    });
}

TUnwrittenFifo::~TUnwrittenFifo()
{
    if (m_Releaser.joinable())
    {
        m_Releaser.request_stop();
        m_Releaser.join();
    }
}
