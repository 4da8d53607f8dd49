#include "platform/Launch.h"

#include <algorithm>
#include <cerrno>
#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

namespace Platform
{

void LaunchDetached(const std::string& path, const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // A kernel without close_range has the descriptors closed one by one, up to the limit read here, before the fork.
    const long openMax = sysconf(_SC_OPEN_MAX);
    const int lastDescriptor = openMax > 0 ? int(std::min<long>(openMax, 1 << 20)) - 1 : 1023;

    // Other threads may hold locks, so the children make only async-signal-safe calls until the exec. The child that
    // starts the program ends at once: the program is then nobody's child here, and leaves no process to be reaped.
    const pid_t child = _Fork();
    if (child == 0)
    {
        setsid();
        if (_Fork() == 0)
        {
            if (close_range(STDERR_FILENO + 1, ~0U, 0) != 0)
                for (int descriptor = STDERR_FILENO + 1; descriptor <= lastDescriptor; ++descriptor)
                    close(descriptor);
            // The web engine ignores a broken pipe; the program must not inherit that.
            signal(SIGPIPE, SIG_DFL);
            execv(argv[0], argv.data());
            _exit(127);
        }
        _exit(0);
    }
    if (child > 0)
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR)
            ;
}

} // namespace Platform
