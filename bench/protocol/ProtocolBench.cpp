// What a request and its reply cost in the protocol layer. Targets: under 2 microseconds, and with 100,000 other
// sessions pending at most three times the cost with ten. Also what a device that answers a Find costs a full registry
// when it takes the place of an entry that is never listed: under 5 microseconds, and with all but 10 of the entries
// listed at most twice the cost with 10 listed. And what the writes of transferred files cost as their folder fills.
#include "netutil/AtomicFile.h"
#include "protocol/Dispatcher.h"
#include "protocol/SessionTimers.h"
#include "protocol/sessions/Basics.h"
#include "protocol/sessions/Discovery.h"
#include "protocol/sessions/Probes.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>

using namespace Intp;

namespace
{

constexpr int DeviceCount = 1000;

class TSilentHost : public TSessionTimers
{
public:
    TTicket SendPacket(uint32_t, TBytes datagram, std::string_view, TAsker) override
    {
        benchmark::DoNotOptimize(datagram);
        return 0;
    }
    void ReportResult(const TResult& result) override { Good += result.Status == stOk; }

    int64_t Good = 0;
};

void RequestAndReply(benchmark::State& state)
{
    TSilentHost host;
    SetSessionCallback(&host);
    TDeviceList devices;
    std::vector<std::vector<uint8_t>> replies;
    for (int i = 0; i < DeviceCount; ++i)
    {
        const TMacAddr mac({2, 0, 0, 0, static_cast<uint8_t>(i >> 8), static_cast<uint8_t>(i)});
        devices.push_back(GetDevice(mac, true));
        TWriter reply;
        TPacketHeader{.Command = TSessionIntpPing2::Command, .Mac = mac}.Encode(reply);
        reply.Zeros(12);
        replies.push_back(reply.Release());
    }
    for (int i = 0; i < state.range(0); ++i)
        QueryDevice<TSessionBasicsIPConfGet>(devices[i % DeviceCount]);

    int next = 0;
    for ([[maybe_unused]] auto _ : state)
    {
        StartSession<TSessionIntpPing2>(*devices[next], nullptr, std::chrono::seconds(15));
        DispatchPacket(0x0A000001 + next, replies[next]);
        next = (next + 1) % DeviceCount;
    }
    if (host.Good != state.iterations())
        state.SkipWithError("not every request was answered");
    SetSessionCallback(nullptr);
    DeleteAllDevices();
}

// Goal: 100 writes into a folder of 100,000 other files cost at most 1.5 times as much as into an empty folder. The
// first write of a run into a folder, which removes what killed writes left there, is counted apart.
void WriteFiles(benchmark::State& state)
{
    namespace fs = std::filesystem;
    std::string pattern = fs::temp_directory_path() / "files-XXXXXX";
    const fs::path folder = mkdtemp(pattern.data());
    for (int64_t i = 0; i < state.range(0); ++i)
        std::ofstream(folder / ("other-" + std::to_string(i)));
    const std::string content(4096, 'x');
    bool failed = false;
    const auto write = [&](int number) {
        TAtomicFile file(folder / ("file-" + std::to_string(number)));
        file.Write(content);
        failed |= !file.Commit();
    };

    const auto start = std::chrono::steady_clock::now();
    write(0);
    state.counters["first_write_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    for ([[maybe_unused]] auto _ : state)
        for (int number = 0; number < 100; ++number)
            write(number);
    if (failed)
        state.SkipWithError("a write failed");
    fs::remove_all(folder);
}

BENCHMARK(RequestAndReply)->ArgName("pending")->Arg(10)->Arg(100'000);
// The median of five, since what the file system costs moves with the load of the machine.
BENCHMARK(WriteFiles)
    ->ArgName("files")
    ->Arg(0)
    ->Arg(100'000)
    ->Repetitions(5)
    ->ReportAggregatesOnly()
    ->Unit(benchmark::kMillisecond);

TMacAddr MacOf(uint8_t kind, uint32_t number)
{
    return TMacAddr({2, kind, uint8_t(number >> 24), uint8_t(number >> 16), uint8_t(number >> 8), uint8_t(number)});
}

std::vector<uint8_t> Reply(TCommand command, TMacAddr mac, uint32_t modelKey = 0)
{
    TWriter reply;
    TPacketHeader{.Command = command, .Mac = mac}.Encode(reply);
    reply.U32(modelKey);
    reply.Zeros(4);
    return reply.Release();
}

// The listed devices come first in the registry's order, the entries that may give way after them.
void FindIntoAFullRegistry(benchmark::State& state)
{
    TSilentHost host;
    SetSessionCallback(&host);
    TDeviceType::RegisterDefault();
    const uint32_t modelKey = TDeviceType::At(TDeviceType::Register({.Name = "Switch"}, {"switch"})).PidList.front();
    // Kept as the main window keeps each device that it lists.
    for (uint32_t number = 0; number < state.range(0); ++number)
    {
        DispatchPacket(1, Reply(TSessionIntpFind::Command, MacOf(0, number), modelKey));
        GetDevice(MacOf(0, number))->Keep();
    }
    for (uint32_t number = 0; RegisteredDeviceCount() < MaxDevices; ++number)
        DispatchPacket(1, Reply(TSessionIntpPing2::Command, MacOf(1, number)));

    // Made beforehand; by the time they come round again, each entry that was not listed has given way.
    constexpr uint32_t Rounds = 1 << 16;
    std::vector<std::vector<uint8_t>> finds, unasked;
    for (uint32_t number = 0; number < Rounds; ++number)
    {
        finds.push_back(Reply(TSessionIntpFind::Command, MacOf(2, number), modelKey));
        unasked.push_back(Reply(TSessionIntpPing2::Command, MacOf(3, number)));
    }

    uint32_t next = 0;
    int64_t admitted = 0;
    for ([[maybe_unused]] auto _ : state)
    {
        // The new device is listed, and deleted again so that a new entry that nobody sees fills the registry.
        DispatchPacket(1, finds[next]);
        if (TDevice* device = GetDevice(MacOf(2, next)))
        {
            device->Keep();
            ++admitted;
        }
        DeleteDevice(MacOf(2, next));
        DispatchPacket(1, unasked[next]);
        next = (next + 1) % Rounds;
    }
    if (admitted != state.iterations() || RegisteredDeviceCount() != MaxDevices)
        state.SkipWithError("a device that answered was refused");
    SetSessionCallback(nullptr);
    DeleteAllDevices();
}

BENCHMARK(FindIntoAFullRegistry)->ArgName("listed")->Arg(10)->Arg(MaxDevices - 10);

} // namespace

BENCHMARK_MAIN();
