// The transport on a virtual cable: its cost at rest, its round trips, its default pace, a flood of syslog messages,
// and syslog messages beside a flood of fragments that never make one.
#include "lab/Frame.h"
#include "platform/Waiter.h"
#include "support/Cable.h"
#include "support/PrivateNetwork.h"
#include "transport/ReceiveThread.h"
#include "transport/Transport.h"

#include <ctime>

#include <QCoreApplication>
#include <QTimer>
#include <benchmark/benchmark.h>

using namespace std::chrono_literals;

namespace
{

constexpr uint32_t DeviceIp = 0xC0A80114;
const Intp::TMacAddr Device({2, 0, 0, 0, 1, 1});

void IgnoreError(const std::string&, const std::string&) {}

void RunAtMost(QEventLoop& loop, std::chrono::milliseconds limit)
{
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    loop.exec();
}

// Answers every request with its own payload.
void Echo(const std::stop_token& stop, Platform::TCaptureHandle& farEnd)
{
    Platform::TWaiter waiter;
    waiter.Watch(farEnd.Descriptor());
    while (!stop.stop_requested())
    {
        waiter.Wait(50ms);
        farEnd.Read([&](Intp::TBytes bytes) {
            if (const auto request = ParseFrame(bytes))
                farEnd.Send(BuildFrame({request->Destination, request->Source, request->Payload}, 0));
        });
    }
}

// Goal: under 0.5 % of a core.
void Idle(benchmark::State& state)
{
    const TCable one(1), two(2);
    RunIp("route add default via 192.168.1.1");
    TTransport transport(IgnoreError);
    transport.Start();
    for ([[maybe_unused]] auto _ : state)
    {
        QEventLoop loop;
        const std::clock_t before = std::clock();
        RunAtMost(loop, 3s);
        state.counters["percent_of_core"] = 100.0 * static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC / 3;
    }
}

// Goal: just under 1,000 a second at the default pace, and at least 50,000 with pacing lifted.
void RoundTrips(benchmark::State& state, int sendSleepTime, int count)
{
    constexpr int InFlight = 1000;
    TCable cable(1);
    const std::jthread device(Echo, std::ref(cable.FarEnd()));
    const std::vector<uint8_t> request(64);
    QEventLoop loop;
    int answered = 0;
    TTransport transport(IgnoreError, [&](uint32_t, Intp::TBytes) {
        if (++answered == count)
            loop.quit();
        else if (answered + InFlight <= count)
            transport.Send(DeviceIp, Device, request);
    });
    transport.Start({.SendSleepTime = sendSleepTime});
    for ([[maybe_unused]] auto _ : state)
    {
        for (int i = 0; i < InFlight; ++i)
            transport.Send(DeviceIp, Device, request);
        RunAtMost(loop, 30s);
    }
    state.SetItemsProcessed(answered);
    state.counters["lost"] = count - answered;
}

// Goal: none lost of 200,000 messages at 100,000 a second.
void SyslogFlood(benchmark::State& state)
{
    constexpr int Count = 200'000;
    TCable cable(1);
    QEventLoop loop;
    int received = 0;
    TPacketQueue queue([&](uint32_t, Intp::TBytes) {
        if (++received == Count)
            loop.quit();
    });
    const TWinpcapThreadReceive capture({.DestinationPort = 514}, queue);
    const auto frame =
        BuildFrame({{Device, DeviceIp, 514}, {cable.Mac, 0xC0A8010A, 514}, std::vector<uint8_t>(120)}, 0);
    for ([[maybe_unused]] auto _ : state)
    {
        const std::jthread device([&] {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < Count; ++i)
            {
                std::this_thread::sleep_until(start + i * 10us);
                cable.FarEnd().Send(frame);
            }
        });
        RunAtMost(loop, 10s);
    }
    state.SetItemsProcessed(received);
    state.counters["lost"] = Count - received;
}

// Goal: all of 10,000 messages in one frame at 1,000 a second kept beside three senders of fragments that never make a
// message, at 130,000 a second each, and the fragments that the system drops told as frames.
void SyslogBesideJunkFragments(benchmark::State& state)
{
    constexpr int Count = 10'000;
    constexpr int JunkSenders = 3;
    constexpr int JunkPerSecond = 130'000;
    TCable cable(1);
    QEventLoop loop;
    int received = 0;
    uint64_t refused = 0;
    std::atomic<uint64_t> framesDropped = 0, junkSent = 0;
    TPacketQueue queue([&](uint32_t, Intp::TBytes) {
        if (++received == Count)
            loop.quit();
    });
    queue.OnRefused = [&](uint64_t count) { refused += count; };
    const TWinpcapThreadReceive capture(
        {.DestinationPort = 514, .Reassembly = TReassemblyLimits{}}, queue,
        [&](const TWinpcapThreadReceive::TFragmentReport& report) { framesDropped += report.Dropped; });
    const auto message =
        BuildFrame({{Device, DeviceIp, 514}, {cable.Mac, 0xC0A8010A, 514}, std::vector<uint8_t>(120)}, 0);
    const uint64_t lostBefore = cable.DroppedOnTheWay();
    std::chrono::steady_clock::duration sending{};
    for ([[maybe_unused]] auto _ : state)
    {
        std::atomic<bool> flooding = true;
        std::vector<std::jthread> senders;
        for (uint8_t sender = 0; sender < JunkSenders; ++sender)
            senders.emplace_back([&, sender] {
                // Pieces from anywhere in long datagrams whose first never comes.
                std::vector<Lab::TBytes> junk;
                for (uint16_t identification = 0; identification < 4096; ++identification)
                {
                    const std::vector<Lab::TBytes> pieces =
                        Lab::BuildFragments({.From = {{2, 0, 0, 0, 2, sender}, DeviceIp + 1 + sender, 514},
                                             .To = {cable.Mac.Octets(), 0xC0A8010A, 514},
                                             .Payload = Lab::TBytes(60'000, 'j')},
                                            identification);
                    junk.push_back(pieces[1 + identification % (pieces.size() - 1)]);
                }
                auto far = Platform::TCaptureHandle::Open(cable.Name + "-far", "udp", 16).value();
                const auto start = std::chrono::steady_clock::now();
                for (uint64_t i = 0; flooding; ++i)
                {
                    if (i % 64 == 0)
                        std::this_thread::sleep_until(start + i * std::chrono::nanoseconds(1s) / JunkPerSecond);
                    junkSent += far.Send(junk[i % junk.size()]) == Platform::TSendResult::Sent;
                }
            });
        std::jthread device([&] {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < Count; ++i)
            {
                std::this_thread::sleep_until(start + i * 1ms);
                cable.FarEnd().Send(message);
            }
            sending = std::chrono::steady_clock::now() - start;
            flooding = false;
        });
        RunAtMost(loop, 20s);
    }
    // What the system dropped is told a moment later.
    QEventLoop settle;
    RunAtMost(settle, 500ms);
    state.counters["kept"] = received;
    state.counters["told_lost"] = double(refused);
    state.counters["fragment_frames_told"] = double(framesDropped);
    state.counters["dropped_on_the_way"] = double(cable.DroppedOnTheWay() - lostBefore);
    state.counters["fragments_per_second"] = double(junkSent) / std::chrono::duration<double>(sending).count();
}

void Once(benchmark::internal::Benchmark* entry)
{
    entry->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(Idle)->Apply(Once);
BENCHMARK_CAPTURE(RoundTrips, DefaultPace, 0, 2000)->Apply(Once);
BENCHMARK_CAPTURE(RoundTrips, PacingLifted, 1'000'000, 200'000)->Apply(Once);
BENCHMARK(SyslogFlood)->Apply(Once);
BENCHMARK(SyslogBesideJunkFragments)->Apply(Once);

} // namespace

int main(int argc, char** argv)
{
    EnterPrivateNetwork();
    benchmark::Initialize(&argc, argv);
    const QCoreApplication application(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
