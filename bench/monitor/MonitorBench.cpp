// The status monitor and the syslog page on virtual cables, each with its page on show.
#include "lab/Wire.h"
#include "support/Cable.h"
#include "support/MemoryLab.h"
#include "support/PrivateNetwork.h"
#include "tools/status/StatusFrame.h"
#include "tools/syslog/Archive.h"
#include "tools/syslog/Capture.h"
#include "tools/syslog/SyslogFrame.h"
#include "transport/Transport.h"
#include "ui/ProgramFolder.h"
#include "ui/Text.h"
#include "ui/TimerDriver.h"
#include "uisupport/Operator.h"
#include "uisupport/SyslogFiles.h"

#include <csignal>
#include <fstream>
#include <future>

#include <malloc.h>
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace std::chrono_literals;

namespace
{

double CpuSeconds(clockid_t clock)
{
    timespec time{};
    clock_gettime(clock, &time);
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

// Returns the longest time, in milliseconds, for which the event loop did not come round.
double RunFor(std::chrono::milliseconds span, std::chrono::milliseconds pulse)
{
    QEventLoop loop;
    QElapsedTimer sincePulse;
    qint64 longest = 0;
    QTimer timer;
    timer.callOnTimeout([&] { longest = std::max(longest, sincePulse.restart()); });
    sincePulse.start();
    timer.start(pulse);
    QTimer::singleShot(span, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    return double(longest);
}

// Runs the event loop, in slices of this length, until the sender has done and for a second after; returns the
// longest stall.
double RunWhileSending(const std::future<double>& sender, std::chrono::milliseconds slice)
{
    double stall = 0;
    while (sender.wait_for(0s) != std::future_status::ready)
        stall = std::max(stall, RunFor(slice, 5ms));
    return std::max(stall, RunFor(1s, 5ms));
}

void ShowPage(TModule& page)
{
    page.GetControl()->resize(1200, 800);
    page.Notify(nullptr, ncSelect, 0);
    RunFor(200ms, 1s);
}

// Goal: sent at 100,000 a second, all archived in order, under 20 microseconds of CPU each at any threshold, and no
// stall of 100 ms. A day folder that already holds many other files makes a message cost no more than 1.5 times as
// much.
void SyslogBurst(benchmark::State& state)
{
    constexpr int Count = 200'000;
    constexpr auto CatchUpDeadline = 20s;
    const QTemporaryDir folder;
    Ui::SetProgramFolder(folder.path());
    const Ui::TTimerDriver realTime;
    TCable cable(1);
    TSyslogSettings settings{.ServerEnabled = true, .Threshold = int(state.range(0))};
    TSyslogFrame page(settings);
    const Syslog::TCapture capture(page.Store());
    ShowPage(page);

    // Where the messages of today go, filled after the start, so that the first file of the run meets them.
    const QString day = Syslog::TArchive::Folder() + QDate::currentDate().toString("/yyyyMMdd/");
    QDir().mkpath(day);
    const auto other = [&day](int64_t number) { return day + "other-" + QString::number(number); };
    for (int64_t number = 0; number < state.range(1); ++number)
        QFile(other(number)).open(QFile::WriteOnly);

    const auto text = [](int number) { return "admin changed the setting number " + std::to_string(number); };
    double sentPerSecond = 0;
    const auto send = [&] {
        const TEndpoint device{Intp::TMacAddr({2, 0, 0, 0, 1, 1}), 0xC0A80114, 514};
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < Count; ++i)
        {
            const auto datagram = Lab::BytesOf("<134>Jan  5 10:20:30 sw1 " + text(i));
            std::this_thread::sleep_until(start + i * 10us);
            cable.FarEnd().Send(BuildFrame({device, {cable.Mac, 0xC0A8010A, 514}, datagram}, 0));
        }
        sentPerSecond = Count / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    };
    for ([[maybe_unused]] auto _ : state)
    {
        const double before = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        auto senderCpu = std::async(std::launch::async, send);
        double stall = RunWhileSending(senderCpu, 3s);
        // A window that fell behind works on after the burst: its CPU counts until a quarter of a second takes less
        // than a tenth of a core, which it does once the archive has caught up, or until the deadline.
        const auto caughtUpFrom = std::chrono::steady_clock::now();
        for (double sliceStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
             std::chrono::steady_clock::now() < caughtUpFrom + CatchUpDeadline;)
        {
            stall = std::max(stall, RunFor(250ms, 5ms));
            const double sliceEnd = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
            if (sliceEnd - std::exchange(sliceStart, sliceEnd) < 0.025)
                break;
        }
        // Beyond the second after the burst.
        state.counters["catching_up_s"] =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - caughtUpFrom).count();
        state.counters["longest_stall_ms"] = stall;
        state.counters["cpu_us_each"] = (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - before - senderCpu.get()) * 1e6 / Count;
        state.counters["sent_per_second"] = sentPerSecond;
    }

    // They are no archive files, which is all that the reading back takes.
    for (int64_t number = 0; number < state.range(1); ++number)
        QFile::remove(other(number));
    int inOrder = 0;
    for (const TSyslogFile& file : ReadSyslogArchive())
        for (const QString& message : file["Message"])
            inOrder += message.toStdString() == text(inOrder) ? 1 : 0;
    state.counters["not_archived_in_order"] = Count - inOrder;
}

// Goal: messages of 4,000 bytes, which arrive in three fragments each, at 10,000 a second, all listed, and costing a
// message no more with 100 of them in progress at once than with one. Without Auto Save, so that nothing clears the
// list.
void SyslogFragmented(benchmark::State& state)
{
    constexpr int Count = 10'000;
    constexpr auto Gap = 100us;
    const int inProgress = int(state.range(0));
    const QTemporaryDir folder;
    Ui::SetProgramFolder(folder.path());
    const Ui::TTimerDriver realTime;
    TCable cable(1);
    TSyslogSettings settings{.ServerEnabled = true, .AutoSave = false};
    TSyslogFrame page(settings);
    const Syslog::TCapture capture(page.Store());
    ShowPage(page);

    // The first fragments of a round of messages, then their second ones and then their last ones.
    std::vector<Lab::TBytes> frames;
    for (int round = 0; round < Count; round += inProgress)
    {
        std::vector<std::vector<Lab::TBytes>> messages;
        for (int number = round; number < round + inProgress; ++number)
        {
            std::string text = "<134>Jan  5 10:20:30 sw1 admin changed the setting number " + std::to_string(number);
            text.resize(4000, '.');
            messages.push_back(Lab::BuildFragments({.From = {{2, 0, 0, 0, 1, 1}, 0xC0A80114, 514},
                                                    .To = {cable.Mac.Octets(), 0xC0A8010A, 514},
                                                    .Payload = Lab::BytesOf(text)},
                                                   uint16_t(number)));
        }
        for (size_t piece = 0; piece < messages.front().size(); ++piece)
            for (const auto& message : messages)
                frames.push_back(message[piece]);
    }
    const auto send = [&] {
        const auto start = std::chrono::steady_clock::now();
        const size_t perMessage = frames.size() / Count;
        for (size_t i = 0; i < frames.size(); ++i)
        {
            std::this_thread::sleep_until(start + i / perMessage * Gap);
            cable.FarEnd().Send(frames[i]);
        }
        return CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    };
    for ([[maybe_unused]] auto _ : state)
    {
        const double before = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        auto senderCpu = std::async(std::launch::async, send);
        state.counters["longest_stall_ms"] = RunWhileSending(senderCpu, 1s);
        state.counters["cpu_us_each"] = (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - before - senderCpu.get()) * 1e6 / Count;
    }
    state.counters["not_listed"] = double(Count - std::ssize(page.Store().Messages()));
}

// "VmRSS:" now, or "VmHWM:" at its highest so far.
double ResidentMiB(std::string_view field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(field))
            return std::stod(line.substr(field.size())) / 1024;
    return 0;
}

// How many of the texts are not the last ones of the list, in the same order.
int MissingAtTheEnd(const QStringList& list, const std::vector<std::string>& texts)
{
    const qsizetype start = list.size() - qsizetype(texts.size());
    int missing = 0;
    for (size_t i = 0; i < texts.size(); ++i)
        missing += start + qsizetype(i) >= 0 && list[start + qsizetype(i)].toStdString() == texts[i] ? 0 : 1;
    return missing;
}

struct TFlood
{
    bool FullFolder = false;
    // Of each message after its header.
    size_t Length = 0;
    uint32_t Senders = 1;
};

// Goal: 2,000,000 messages at 20,000 a second keep the process under 300 MiB resident, flat once the syslog store is
// full, whether Auto Save is off or the archive's folder is full, and however long the messages and many their
// senders; the newest ones are all on the page, and in the archive once the folder has room again.
void SyslogBound(benchmark::State& state, TFlood flood)
{
    constexpr int Count = 2'000'000;
    constexpr auto Gap = 50us;
    const QTemporaryDir folder;
    Ui::SetProgramFolder(folder.path());
    const Ui::TTimerDriver realTime;
    TCable cable(1);
    TSyslogSettings settings{.ServerEnabled = true, .AutoSave = flood.FullFolder};
    TSyslogFrame page(settings);
    const Syslog::TCapture capture(page.Store());
    ShowPage(page);

    // No file of this process may grow, as on a disk without room: every write of the archive fails.
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    if (flood.FullFolder)
    {
        const rlimit full{0, usual.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
    }

    const auto text = [&flood](int number) {
        std::string text = "admin changed the setting number " + std::to_string(number);
        text.resize(std::max(text.size(), flood.Length), '.');
        return text;
    };
    const auto send = [&] {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < Count; ++i)
        {
            const TEndpoint device{Intp::TMacAddr({2, 0, 0, 0, 1, 1}), 0x0A000001 + uint32_t(i) % flood.Senders, 514};
            const auto datagram = Lab::BytesOf("<134>Jan  5 10:20:30 sw1 " + text(i));
            std::this_thread::sleep_until(start + i * Gap);
            cable.FarEnd().Send(BuildFrame({device, {cable.Mac, 0xC0A8010A, 514}, datagram}, 0));
        }
        return Count / std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    const Syslog::TStore& store = page.Store();
    for ([[maybe_unused]] auto _ : state)
    {
        // What the runs before have freed goes back to the system, and the highest mark starts from here.
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        state.counters["resident_MiB_at_start"] = ResidentMiB("VmRSS:");
        auto sent = std::async(std::launch::async, send);
        double stall = 0;
        // Resident memory when the store has just become full, and when half of the messages have arrived; and the
        // highest since each.
        std::optional<double> atBound;
        std::optional<double> atHalf;
        double highestAfterBound = 0;
        double highestAfterHalf = 0;
        const auto sample = [&] {
            const double resident = ResidentMiB("VmRSS:");
            highestAfterBound = std::max(highestAfterBound, atBound ? resident : 0);
            highestAfterHalf = std::max(highestAfterHalf, atHalf ? resident : 0);
            if (!atBound && store.Dropped() > 0)
                atBound = resident;
            if (!atHalf && store.Dropped() + std::ssize(store.Messages()) >= Count / 2)
                atHalf = resident;
        };
        while (sent.wait_for(0s) != std::future_status::ready)
        {
            stall = std::max(stall, RunFor(1s, 5ms));
            sample();
        }
        state.counters["longest_stall_ms"] = std::max(stall, RunFor(1s, 5ms));
        sample();
        state.counters["sent_per_second"] = sent.get();
        state.counters["resident_MiB_at_bound"] = atBound.value_or(0);
        state.counters["growth_after_bound_MiB"] = highestAfterBound - atBound.value_or(0);
        state.counters["growth_over_second_half_MiB"] = highestAfterHalf - atHalf.value_or(0);
        state.counters["peak_resident_MiB"] = ResidentMiB("VmHWM:");
    }

    // Neither run clears the store, so it has counted every message that reached it.
    state.counters["lost_before_the_store"] = double(Count - store.Dropped() - std::ssize(store.Messages()));
    const int held = int(store.Messages().size());
    state.counters["held"] = held;
    std::vector<std::string> newest;
    for (int number = Count - held; number < Count; ++number)
        newest.push_back(text(number));
    QStringList shown;
    for (const QString& cell : Operator::ColumnTexts(Operator::Find<QAbstractItemView>(page, "Syslog messages"), 8))
        shown << Ui::SearchText(cell);
    state.counters["rows_on_page"] = double(shown.size());
    state.counters["newest_not_on_page"] = MissingAtTheEnd(shown, newest) + std::abs(shown.size() - held);
    if (flood.FullFolder)
    {
        setrlimit(RLIMIT_FSIZE, &usual);
        state.counters["catching_up_stall_ms"] = RunFor(5s, 5ms);
        QStringList archived;
        for (const TSyslogFile& file : ReadSyslogArchive())
            archived << file["Message"];
        state.counters["newest_not_archived"] = MissingAtTheEnd(archived, newest);
        state.counters["archived"] = double(archived.size());
    }
    std::signal(SIGXFSZ, handler);
}

// Goal: sorting the page by its messages copies none of their texts, so that the highest resident memory grows by less
// than 16 MiB while 500,000 messages of 1,400 bytes (as many as the page keeps of them) are sorted.
void SyslogSortByMessages(benchmark::State& state)
{
    constexpr int Count = 500'000;
    const QTemporaryDir folder;
    Ui::SetProgramFolder(folder.path());
    const Ui::TTimerDriver realTime;
    TSyslogSettings settings{.ServerEnabled = true, .AutoSave = false};
    TSyslogFrame page(settings);
    ShowPage(page);
    for (int i = 0; i < Count; ++i)
    {
        // Out of order, and in both cases.
        std::string text = (i % 2 == 0 ? "admin changed the setting number " : "Admin changed the setting number ") +
                           std::to_string(uint32_t(i) * 2'654'435'761u);
        text.resize(1400, '.');
        page.Store().OnMessage(0x0A000001 + uint32_t(i) % 100'000, "<134>Jan  5 10:20:30 sw1 " + text);
    }
    RunFor(300ms, 1s);
    auto& list = Operator::Find<QAbstractItemView>(page, "Syslog messages");
    state.counters["rows"] = double(list.model()->rowCount());

    for ([[maybe_unused]] auto _ : state)
    {
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        const double before = ResidentMiB("VmRSS:");
        const auto start = std::chrono::steady_clock::now();
        Operator::ClickHeader(list, "Messages");
        state.counters["sort_s"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.counters["growth_MiB"] = ResidentMiB("VmHWM:") - before;
        state.counters["peak_resident_MiB"] = ResidentMiB("VmHWM:");
    }
    const QStringList sorted = Operator::ColumnTexts(list, 8);
    state.counters["out_of_order"] =
        double(std::ranges::adjacent_find(sorted, [](const QString& a, const QString& b) {
                   return Ui::SearchText(a).toCaseFolded() > Ui::SearchText(b).toCaseFolded();
               }) != sorted.end());
}

class TWiredStation : public Intp::TSessionTimers
{
public:
    TWiredStation()
    {
        Intp::SetSessionCallback(this);
        m_Transport.OnLeft([this](Intp::TTicket first, Intp::TTicket last) { OnLeft(first, last); });
        m_Transport.Start();
    }

    ~TWiredStation() override { Intp::SetSessionCallback(nullptr); }

private:
    Intp::TTicket SendPacket(uint32_t ip, Intp::TBytes datagram, std::string_view, Intp::TAsker asker) override
    {
        return m_Transport.Send(ip, Intp::TMacAddr::Broadcast(), datagram, asker);
    }

    bool HasLeft(Intp::TTicket ticket) const override { return m_Transport.HasLeft(ticket); }

    void ReportResult(const Intp::TResult& result) override
    {
        if (result.Owner)
            result.Owner->OnResult(result);
    }

    TTransport m_Transport{[](const std::string&, const std::string&) {}};
};

// The plant runs on a thread of this process, whose time is not the station's.
double StationCpuSeconds(Lab::TWire& wire, Lab::TPlant& plant)
{
    std::promise<double> plantCpu;
    wire.With([&] { plant.After(20ms, [&] { plantCpu.set_value(CpuSeconds(CLOCK_THREAD_CPUTIME_ID)); }); });
    const double plantSeconds = plantCpu.get_future().get();
    return wire.With([&] { return CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - plantSeconds; });
}

// Goal: under 5 % of a core for 1,000 devices every 5 s, however many are silent.
void Polling(benchmark::State& state)
{
    constexpr int Count = 1000;
    constexpr auto Span = 15s;
    const Ui::TTimerDriver realTime;
    Intp::TDeviceType::RegisterDefault();
    TStatusSettings settings{.Timeout = 1};
    const TPageSettings pageSettings;
    TRecordingOwner findHook;
    TStatusFrame page(settings, pageSettings, findHook);
    Lab::TPlant plant;
    plant.KeepsRecords = false;
    Intp::TDeviceList devices;
    for (int i = 0; i < Count; ++i)
    {
        Lab::TDevice& remote = plant.Add();
        remote.Faults.Silent = i % 100 < state.range(0);
        devices.push_back(Intp::GetDevice(Intp::TMacAddr(remote.Mac), true));
        devices.back()->SetIp(remote.Ip);
        page.Server().AddDevice(devices.back());
    }
    Lab::TWire wire(plant);
    const TWiredStation station;
    ShowPage(page);
    page.Refresh(true);
    RunFor(4s, 1s);

    for ([[maybe_unused]] auto _ : state)
    {
        const double before = StationCpuSeconds(wire, plant);
        RunFor(Span, 1s);
        state.counters["percent_of_core"] = 100 * (StationCpuSeconds(wire, plant) - before) / Span.count();
    }
    state.counters["offline"] =
        double(std::ranges::count_if(devices, [&](const auto* device) { return page.Server().GetStatus(device); }));
    Intp::DeleteAllDevices();
}

BENCHMARK(SyslogSortByMessages)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SyslogBurst)
    ->ArgNames({"threshold", "other_files"})
    ->Args({1000, 0})
    ->Args({60000, 0})
    ->Args({100, 0})
    ->Args({100, 50'000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SyslogFragmented)->ArgName("in_progress")->Arg(1)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SyslogBound, AutoSaveOff, TFlood{})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SyslogBound, FullFolder, TFlood{.FullFolder = true})->Iterations(1)->Unit(benchmark::kMillisecond);
// Datagrams of 1,425 bytes, near the largest that arrive whole.
BENCHMARK_CAPTURE(SyslogBound, LongFromManySenders, TFlood{.FullFolder = true, .Length = 1400, .Senders = 100'000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Polling)->ArgName("percent_silent")->Arg(0)->Arg(50)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    EnterPrivateNetwork();
    benchmark::Initialize(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
