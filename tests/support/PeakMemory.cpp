#include "support/PeakMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TREVALON_COUNTS_HEAP 1
#include <sanitizer/allocator_interface.h>
#endif
#endif

namespace
{

// What the child sends back, and where.
TPeakMemory Report;
int ReportPipe = -1;
std::size_t Bound = 0;

void SendReport()
{
    [[maybe_unused]] const ssize_t written = write(ReportPipe, &Report, sizeof Report);
}

#ifdef TREVALON_COUNTS_HEAP

std::size_t InUse = 0;

void Count(std::size_t inUse)
{
    InUse = inUse;
    if (InUse <= Report.Peak)
        return;
    Report.Peak = InUse;
    if (Report.Peak - Report.Before > Bound)
    {
        SendReport();
        _exit(0);
    }
}

void StartCounting()
{
    InUse = Report.Before = Report.Peak = __sanitizer_get_current_allocated_bytes();
    __sanitizer_install_malloc_and_free_hooks(
        [](const volatile void*, std::size_t size) { Count(InUse + size); },
        [](const volatile void* block) { Count(InUse - __sanitizer_get_allocated_size(block)); });
}

std::size_t PeakSoFar()
{
    return Report.Peak;
}

#else

std::size_t PeakSoFar()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return std::stoul(line.substr(6)) * 1024;
    return 0;
}

void StartCounting()
{
    // Lowers the peak to what is resident now.
    std::ofstream("/proc/self/clear_refs") << "5";
    Report.Before = PeakSoFar();
}

#endif

} // namespace

TPeakMemory MeasurePeakMemory(const std::function<bool()>& work, std::size_t bound)
{
    int ends[2];
    if (pipe(ends) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0)
    {
        alarm(200);
        close(ends[0]);
        ReportPipe = ends[1];
        Bound = bound;
        StartCounting();
        Report.Succeeded = work();
        Report.Peak = std::max(Report.Peak, PeakSoFar());
        SendReport();
        _exit(0);
    }
    close(ends[1]);
    TPeakMemory report;
    const bool reported = child > 0 && read(ends[0], &report, sizeof report) == sizeof report;
    close(ends[0]);
    int status = 0;
    while (child > 0 && waitpid(child, &status, 0) < 0 && errno == EINTR)
        continue;
    EXPECT_TRUE(reported && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    return report;
}
