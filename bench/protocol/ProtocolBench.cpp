// What a request and its reply cost in the protocol layer. Targets: under 2 microseconds, and with 100,000 other
// sessions pending at most three times the cost with ten.
#include "protocol/Dispatcher.h"
#include "protocol/SessionTimers.h"
#include "protocol/sessions/Basics.h"
#include "protocol/sessions/Probes.h"

#include <benchmark/benchmark.h>

using namespace Intp;

namespace
{

constexpr int DeviceCount = 1000;

class TSilentHost : public TSessionTimers
{
public:
    void SendPacket(uint32_t, TBytes datagram, std::string_view) override { benchmark::DoNotOptimize(datagram); }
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

BENCHMARK(RequestAndReply)->ArgName("pending")->Arg(10)->Arg(100'000);

} // namespace

BENCHMARK_MAIN();
