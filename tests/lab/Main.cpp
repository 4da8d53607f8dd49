// trevalon-lab [--devices N] [--name TEXT] COMMAND...: runs a command beside the sample plant, in a network namespace
// of their own. The name, if given, is the first device's, for trying what a station makes of an odd one.
#include "lab/SamplePlant.h"
#include "lab/WebServer.h"
#include "lab/Wire.h"

#include <charconv>
#include <csignal>
#include <cstring>
#include <iostream>
#include <optional>

#include <sched.h>
#include <sys/prctl.h>
#include <sys/wait.h>

namespace
{

using namespace Lab;

constexpr int MostDevices = 60000;

int ParseCount(std::string_view text)
{
    int count = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), count);
    if (error != std::errc() || end != text.end() || count < 0 || count > MostDevices)
        throw std::invalid_argument("--devices takes a number up to " + std::to_string(MostDevices));
    return count;
}

// Returns the command's exit status, as a shell would.
int Run(char** command)
{
    const pid_t child = Checked(fork(), "start the command");
    if (child == 0)
    {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        execvp(command[0], command);
        std::perror(command[0]);
        _exit(127);
    }
    // Ctrl+C is meant for the command; the lab ends when that does.
    std::signal(SIGINT, SIG_IGN);
    int status = 0;
    Checked(waitpid(child, &status, 0), "wait for the command");
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int RunLab(char** arguments)
{
    int count = SampleDeviceCount;
    std::optional<std::string> firstName;
    for (; arguments[0] && arguments[1]; arguments += 2)
        if (std::strcmp(arguments[0], "--devices") == 0)
            count = ParseCount(arguments[1]);
        else if (std::strcmp(arguments[0], "--name") == 0)
            firstName = arguments[1];
        else
            break;
    if (!arguments[0] || arguments[0][0] == '-')
        throw std::invalid_argument("usage: trevalon-lab [--devices N] [--name TEXT] COMMAND...");

    Checked(unshare(CLONE_NEWNET), "create a network namespace");
    RunIp("link set lo up");

    TPlant plant;
    plant.KeepsRecords = false;
    AddSampleDevices(plant, count);
    if (firstName && !plant.Devices.empty())
        plant.Devices.front().Name = *firstName;
    StartIncidents(plant);
    TWire wire(plant);
    const TWebServer web(plant, wire);
    std::cerr << "The lab has " << count << " devices on " << wire.Adapter().Name << "; this station is "
              << IpText(wire.Adapter().Ip) << ".\nLog in as \"" << FactoryUser << "\" with the password \""
              << FactoryPassword << "\".\n";
    return Run(arguments);
}

} // namespace

int main(int, char** arguments)
{
    try
    {
        return RunLab(arguments + 1);
    }
    catch (const std::exception& error)
    {
        std::cerr << "trevalon-lab: " << error.what() << '\n';
        return 2;
    }
}
