// A named pipe that nobody writes, as an operator or another program may put in a file's place. A reader that waits
// for a writer is let go after a bound, so that a test of such a reader fails in time instead of hanging.
#pragma once

#include <chrono>
#include <filesystem>
#include <thread>

class TUnwrittenFifo
{
public:
    // Creates the pipe at the path, which must not exist.
    TUnwrittenFifo(const std::filesystem::path& path, std::chrono::milliseconds bound);
    ~TUnwrittenFifo();
    TUnwrittenFifo(const TUnwrittenFifo&) = delete;
    TUnwrittenFifo& operator=(const TUnwrittenFifo&) = delete;

    bool IsCreated() const { return m_IsCreated; }

private:
    bool m_IsCreated = false;
    // From the bound on, opens the pipe for writing and closes it again, which ends a waiting open with an empty read.
    std::jthread m_Releaser;
};
