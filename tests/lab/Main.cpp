// trevalon-lab [--devices N] [--name TEXT] [--unasked N] COMMAND...: runs a command beside the sample plant, in a
// network namespace of their own. The name, if given, is the first device's, for trying what a station makes of an odd
// one. With --unasked, N replies that answer no request, each from a made-up device, reach the station at 4,000 a
// second from 20 seconds after the command starts, as from a hostile network.
#include "lab/Frame.h"
#include "lab/SamplePlant.h"
#include "lab/WebServer.h"
#include "lab/Wire.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstring>
#include <iostream>
#include <optional>
#include <thread>

#include <sched.h>
#include <sys/prctl.h>
#include <sys/wait.h>

namespace
{

using namespace Lab;

constexpr int MostDevices = 60000;

constexpr int MostUnasked = 1'000'000;

int ParseCount(std::string_view option, std::string_view text, int most)
{
    int count = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), count);
    if (error != std::errc() || end != text.end() || count < 0 || count > most)
        throw std::invalid_argument(std::string(option) + " takes a number up to " + std::to_string(most));
    return count;
}

// Ping2 replies, the probe that the status monitor sends, from addresses that no Find reply named.
void SendUnasked(TWire& wire, int count, const std::stop_token& stop)
{
    using namespace std::chrono;
    constexpr uint16_t Ping2 = 6;
    constexpr int PerMillisecond = 4;
    if (count == 0)
        return;
    // Woken no later than the start, so that the first replies keep the pace too.
    const auto start = steady_clock::now() + 20s;
    for (auto now = steady_clock::now(); !stop.stop_requested() && now < start; now = steady_clock::now())
        std::this_thread::sleep_for(std::min<steady_clock::duration>(100ms, start - now));
    const TAdapter& station = wire.Adapter();
    for (int sent = 0; sent < count && !stop.stop_requested(); ++sent)
    {
        const auto number = uint32_t(sent);
        const TMac mac{0x02, 0x66, 0, uint8_t(number >> 16), uint8_t(number >> 8), uint8_t(number)};
        wire.Inject(BuildFrame({.From = {mac, Ip(10, 21, 0, 1) + number % 60'000, DevicePort},
                                .To = {station.Mac, station.Ip, DevicePort},
                                .Payload = TWriter().U16(Ping2).Zeros(2).U16(8).Mac(mac).Zeros(8).Data}));
        if (sent % PerMillisecond == PerMillisecond - 1)
            std::this_thread::sleep_until(start + milliseconds(sent / PerMillisecond + 1));
    }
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
    int unasked = 0;
    for (; arguments[0] && arguments[1]; arguments += 2)
        if (std::strcmp(arguments[0], "--devices") == 0)
            count = ParseCount(arguments[0], arguments[1], MostDevices);
        else if (std::strcmp(arguments[0], "--name") == 0)
            firstName = arguments[1];
        else if (std::strcmp(arguments[0], "--unasked") == 0)
            unasked = ParseCount(arguments[0], arguments[1], MostUnasked);
        else
            break;
    if (!arguments[0] || arguments[0][0] == '-')
        throw std::invalid_argument("usage: trevalon-lab [--devices N] [--name TEXT] [--unasked N] COMMAND...");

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
    // Ends before the wire does.
    const std::jthread flood([&](std::stop_token stop) { SendUnasked(wire, unasked, stop); });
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
