// The whole program: how soon it is up, what it costs when idle, and how it takes in a large plant.
#include "harness/TransferKit.h"
#include "lab/SamplePlant.h"
#include "pages/Module.h"
#include "pages/StatusServer.h"
#include "pages/system/transfer/TransferPage.h"
#include "protocol/sessions/Discovery.h"
#include "protocol/sessions/Probes.h"
#include "rig/Program.h"
#include "rig/Station.h"
#include "support/PrivateNetwork.h"
#include "ui/Look.h"
#include "ui/Text.h"

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

using namespace std::chrono_literals;
using TClock = std::chrono::steady_clock;

namespace
{

double SecondsSince(TClock::time_point start)
{
    return std::chrono::duration<double>(TClock::now() - start).count();
}

// The longest time for which the event loop has not turned.
class TStallWatch
{
public:
    TStallWatch()
    {
        QObject::connect(&m_Tick, &QTimer::timeout, [this] {
            m_Longest = std::max(m_Longest, SecondsSince(std::exchange(m_Last, TClock::now())));
        });
        m_Tick.start(2);
    }

    double Milliseconds() const { return 1000 * std::max(m_Longest, SecondsSince(m_Last)); }

private:
    QTimer m_Tick;
    TClock::time_point m_Last = TClock::now();
    double m_Longest = 0;
};

// The most rows of the status monitor that showed offline at any one second. The lab's devices answer every poll.
class TOfflineWatch
{
public:
    TOfflineWatch(TStation& station) : m_Station(station)
    {
        QObject::connect(&m_Tick, &QTimer::timeout, [this] { Count(); });
        m_Tick.start(1000);
    }

    int Most() const { return m_Most; }

private:
    void Count()
    {
        const Status::TStatusServer& monitor = *m_Station.Form().GetStatusServer();
        int offline = 0;
        for (const Lab::TDevice& device : m_Station.Plant.Devices)
            offline += (monitor.GetStatus(Intp::GetDevice(Intp::TMacAddr(device.Mac))) & Status::sfOffline) != 0;
        m_Most = std::max(m_Most, offline);
    }

    TStation& m_Station;
    QTimer m_Tick;
    int m_Most = 0;
};

double CpuSecondsOf(const std::filesystem::path& process)
{
    double total = 0;
    for (const auto& thread : std::filesystem::directory_iterator(process / "task"))
    {
        double nanoseconds = 0;
        std::ifstream(thread.path() / "schedstat") >> nanoseconds;
        total += nanoseconds / 1e9;
    }
    return total;
}

double ResidentMiBOf(const std::filesystem::path& process)
{
    double size = 0;
    double resident = 0;
    std::ifstream(process / "statm") >> size >> resident;
    return resident * getpagesize() / (1 << 20);
}

void StartAndIdle(benchmark::State& state)
{
    Lab::TPlant plant;
    const Lab::TWire wire(plant);
    for (auto _ : state)
    {
        TProgram program;
        const auto start = TClock::now();
        program.Start();
        if (!program.AwaitWindow())
            return state.SkipWithError("The program did not start");
        state.SetIterationTime(SecondsSince(start));

        const std::filesystem::path process = "/proc/" + std::to_string(program.Id());
        std::this_thread::sleep_for(1s);
        const double before = CpuSecondsOf(process);
        const auto idleSince = TClock::now();
        std::this_thread::sleep_for(4s);
        state.counters["idle_cpu_percent"] = 100 * (CpuSecondsOf(process) - before) / SecondsSince(idleSince);
        state.counters["resident_MiB"] = ResidentMiBOf(process);
    }
}

// Until every device is listed, named and through its follow-up reads. The status monitor may be polling meanwhile.
void DiscoverAll(TStation& station)
{
    const auto isComplete = [](const Lab::TDevice& device) {
        const Intp::TDevice* known = Intp::GetDevice(Intp::TMacAddr(device.Mac));
        return known && known->GetProperty<Intp::TPropertyIntpSip>().Valid;
    };
    station.Trigger("Discovery");
    auto next = station.Plant.Devices.begin();
    const auto end = station.Plant.Devices.end();
    Await([&] { return (next = std::find_if_not(next, end, isComplete)) == end; }, "the follow-up reads");
}

// "Login all", until every device that takes a login has been logged in. The status monitor may be polling meanwhile.
void LogInAll(TStation& station)
{
    station.Trigger("Login all", [&](QWidget& dialog) {
        Operator::Type(dialog, "Username", Lab::FactoryUser);
        Operator::Type(dialog, "Password", Lab::FactoryPassword);
        Operator::Find<QPushButton>(dialog, "Login").click();
    });
    const auto isDone = [](const Lab::TDevice& device) {
        const Intp::TDevice* known = Intp::GetDevice(Intp::TMacAddr(device.Mac));
        return device.Model.NeedsNoLogin() || (known && known->IsLogin());
    };
    auto next = station.Plant.Devices.begin();
    const auto end = station.Plant.Devices.end();
    Await([&] { return (next = std::find_if_not(next, end, isDone)) == end; }, "every login");
}

void Discover(benchmark::State& state)
{
    TStation station;
    station.Plant.KeepsRecords = false;
    Lab::AddSampleDevices(station.Plant, static_cast<int>(state.range(0)));
    station.WriteFile("Setting.ini", "sendSleepTime=" + std::to_string(state.range(1)));
    station.Start();
    QCoreApplication::processEvents();

    const TStallWatch stalls;
    for (auto _ : state)
        DiscoverAll(station);
    state.counters["longest_stall_ms"] = stalls.Milliseconds();
}

// What an operator does with a full tree.
void WorkTheTree(benchmark::State& state)
{
    TStation station;
    station.Plant.KeepsRecords = false;
    Lab::AddSampleDevices(station.Plant, static_cast<int>(state.range(0)));
    station.WriteFile("Setting.ini", "sendSleepTime=1000");
    station.Start();
    station.Discover();

    const auto measure = [&](const std::string& name, const std::function<void()>& step) {
        const TStallWatch stalls;
        step();
        QCoreApplication::processEvents();
        state.counters[name + "_stall_ms"] = stalls.Milliseconds();
    };
    for (auto _ : state)
    {
        measure("select", [&] { station.Trigger("Select all devices"); });
        measure("login", [&] { station.LoginAll(); });
        measure("sort", [&] { Operator::Choose(station.Form(), "Sort Devices By", "IP Address"); });
        measure("rediscover", [&] { station.Discover(); });
    }
}

// An image to five devices at once from the "Upgrade" page, with pacing lifted.
void UpgradeFiveDevices(benchmark::State& state)
{
    constexpr int Devices = 5;
    const Lab::TBytes image = TransferKit::Pattern(8 << 20, 1);
    TStation station;
    station.Plant.KeepsRecords = false;
    for (int i = 0; i < Devices; ++i)
        station.Plant.Add().State<Lab::TFiles>().Burst = static_cast<int>(state.range(0));
    station.WriteFile("Setting.ini", "sendSleepTime=1000");
    station.Start();
    station.Discover();
    station.LoginAll();
    station.Trigger("Select all devices");
    Operator::ClickRow(Operator::Find<QAbstractItemView>(station.Form(), "All Functions"), "Upgrade");
    station.Desktop.WillChoose(station.WriteFile("image.bin", {image.begin(), image.end()}));
    auto& page = Operator::Find<TTransferPage>(station.Form(), "Upgrade");
    Operator::Click(page, "Open");
    Operator::SetChecked(page, "Fast Mode");
    auto& upgrade = Operator::Find<QPushButton>(page, "Upgrade");
    station.Settle();

    const TStallWatch stalls;
    for (auto _ : state)
    {
        upgrade.click();
        Await([&] { return upgrade.isEnabled(); }, "the end of the run");
    }
    state.counters["longest_stall_ms"] = stalls.Milliseconds();
    state.SetBytesProcessed(state.iterations() * Devices * std::ssize(image));
    for (Lab::TDevice& device : station.Plant.Devices)
        if (station.Wire().With([&] { return TransferKit::FirmwareOf(device) != image; }))
            state.SkipWithError("A device holds another image");
}

// The group backup wizard over every device of a plant at the default pace, beside the status monitor polling every
// "Period" seconds: every 5 s as by default, or so seldom that none of its polls falls within the backup. The time a
// device, whether each file holds what its device does, how many rows read "Timeout", and how many keep-alive reads,
// status polls and requests in all the devices were sent meanwhile. While the monitor polls, the most rows that it
// showed offline at any second of the backup and of the 5 minutes after it.
void GroupBackup(benchmark::State& state)
{
    const int devices = static_cast<int>(state.range(0));
    TStation station;
    station.WriteFile("Setting.ini", "Period=" + std::to_string(state.range(1)));
    station.Plant.KeepsRecords = false;
    Lab::AddSampleDevices(station.Plant, devices);
    std::atomic<size_t> keepAlives = 0;
    std::atomic<size_t> polls = 0;
    std::atomic<size_t> requests = 0;
    for (Lab::TDevice& device : station.Plant.Devices)
        device.Faults.LoseRequest = [&](const Lab::TRequest& request) {
            ++requests;
            keepAlives += request.Command == TransferKit::LldpGet;
            polls += request.Command == Intp::TSessionIntpPing2::Command;
            return false;
        };
    station.Start();
    // A plant whose polls take the whole pace is never quiet, so these wait for what they did, not for silence.
    DiscoverAll(station);
    LogInAll(station);
    station.Desktop.TakeTexts();

    Operator::ClickRow(station.Tree(), "Group Configuration Backup");
    QWidget* page = nullptr;
    for (QWidget* widget : station.Form().findChildren<QWidget*>())
        if (const auto* module = dynamic_cast<TModule*>(widget);
            module && module->GetName() == "Group Configuration Backup")
            page = widget;
    if (!page)
        return state.SkipWithError("No backup wizard");
    Operator::Click(*page, "Next");
    Operator::Click(*page, "Select All");
    Operator::Click(*page, "Next");
    const QTemporaryDir folder;
    station.Desktop.WillChoose(folder.path());
    Operator::Click(*page, "Open");
    // The monitor's first poll comes 10 s after the window opens, whatever its period, and so within or before the
    // backup by how long the steps above took. Once it has been answered, the backup meets the later polls as it would
    // on a station that has been up for a while.
    if (!Operator::WaitFor([&] { return polls >= size_t(devices); }, 1min))
        return state.SkipWithError("The status monitor did not poll");
    static_cast<void>(Operator::WaitFor([] { return Intp::PendingSessionCount() == 0; }, 30s));

    const TStallWatch stalls;
    const TOfflineWatch offline(station);
    for (auto _ : state)
    {
        keepAlives = 0;
        polls = 0;
        requests = 0;
        const auto start = TClock::now();
        Operator::Click(*page, "Backup");
        // Well above the 17 minutes that a keep-alive read to every waiting device at each start would take.
        if (!Operator::WaitFor([&] { return !station.Desktop.Texts().isEmpty(); }, 30min))
            return state.SkipWithError("The backup did not end");
        state.SetIterationTime(SecondsSince(start));
        state.counters["ms_per_device"] = 1000 * SecondsSince(start) / devices;
    }
    state.counters["longest_stall_ms"] = stalls.Milliseconds();
    state.counters["offline_rows_most"] = offline.Most();
    state.counters["keep_alives_per_device"] = double(keepAlives) / devices;
    state.counters["polls_per_device"] = double(polls) / devices;
    state.counters["keep_alive_share"] = double(keepAlives) / double(std::max<size_t>(requests, 1));
    int timeouts = 0;
    for (const QAbstractItemView* view : page->findChildren<QAbstractItemView*>())
        for (int column = 0; view->model() && column < view->model()->columnCount(); ++column)
            timeouts +=
                int(view->model()
                        ->match(view->model()->index(0, column), Qt::DisplayRole, "Timeout", -1, Qt::MatchExactly)
                        .size());
    state.counters["timeout_rows"] = timeouts;

    // The wizard names each file after its device's address, second to last among the parts of the name.
    const QDir dated(folder.filePath(QDir(folder.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).value(0)));
    std::map<QString, Lab::TBytes> files;
    for (const QString& name : dated.entryList(QDir::Files))
        files[name.section('_', -2, -2)] = TransferKit::ReadFile(dated.filePath(name));
    const int whole = station.Wire().With([&] {
        return int(std::ranges::count_if(station.Plant.Devices, [&](Lab::TDevice& device) {
            const auto file = files.find(Ui::IpText(device.Ip));
            return file != files.end() && file->second == TransferKit::ConfigurationOf(device);
        }));
    });
    state.counters["files_not_whole"] = devices - whole;

    if (state.range(1) == 5)
    {
        const TOfflineWatch after(station);
        static_cast<void>(Operator::WaitFor([] { return false; }, 5min));
        state.counters["offline_rows_most_after"] = after.Most();
    }
}

// "Login all" pressed as soon as a discovery has listed every device, while its follow-up reads still wait to be
// sent: how many of the devices that take a login were sent one.
void LoginAfterDiscovery(benchmark::State& state)
{
    const int devices = static_cast<int>(state.range(0));
    TStation station;
    station.WriteFile("Setting.ini", "Period=3600");
    station.Plant.KeepsRecords = false;
    Lab::AddSampleDevices(station.Plant, devices);
    std::atomic<int> loginsSent = 0;
    int needLogin = 0;
    for (Lab::TDevice& device : station.Plant.Devices)
    {
        if (device.Model.NeedsNoLogin())
            continue;
        ++needLogin;
        device.Faults.LoseRequest = [&loginsSent, asked = false](const Lab::TRequest& request) mutable {
            constexpr uint16_t DigestLogin = 2, TextLogin = 17;
            if ((request.Command == DigestLogin || request.Command == TextLogin) && !std::exchange(asked, true))
                ++loginsSent;
            return false;
        };
    }
    station.Start();
    for (auto _ : state)
    {
        const auto start = TClock::now();
        station.Trigger("Discovery");
        Await([&] { return station.Form().GetAllDevices().size() == size_t(devices); }, "every device listed");
        station.Trigger("Login all", [&](QWidget& dialog) {
            Operator::Type(dialog, "Username", Lab::FactoryUser);
            Operator::Type(dialog, "Password", Lab::FactoryPassword);
            Operator::Find<QPushButton>(dialog, "Login").click();
        });
        // The logins wait behind the follow-up reads, some 4 a device at one a millisecond. Logins held back never
        // come, and the wait ends in vain.
        static_cast<void>(Operator::WaitFor([&] { return loginsSent >= needLogin; }, 5min));
        state.SetIterationTime(SecondsSince(start));
    }
    state.counters["need_login"] = needLogin;
    state.counters["logins_not_sent"] = needLogin - loginsSent;
}

// A hundred thousand made-up devices announce themselves at once: how long the window stops, and whether the real
// device is still polled meanwhile.
void Flood(benchmark::State& state)
{
    constexpr uint32_t MadeUp = 100'000;
    TStation station;
    Lab::TDevice& real = station.Plant.Add();
    station.Start();
    station.Discover();

    const TStallWatch stalls;
    for (auto _ : state)
    {
        std::atomic<bool> sent = false;
        std::jthread flood([&] {
            for (uint32_t number = 0; number < MadeUp; ++number)
                station.AnnounceMadeUpDevice(number, real.ModelKey);
            sent = true;
        });
        Await([&] { return sent.load(); }, "the flood");
        const size_t polls = station.Count(real, Intp::TSessionIntpPing2::Command);
        Await([&] { return station.Count(real, Intp::TSessionIntpPing2::Command) > polls; },
              "a poll of the real device");
    }
    state.counters["longest_stall_ms"] = stalls.Milliseconds();
    state.counters["registered"] = double(Intp::RegisteredDeviceCount());
}

} // namespace

BENCHMARK(StartAndIdle)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(Discover)
    ->ArgNames({"devices", "sendSleepTime"})
    ->ArgsProduct({{1000, 4000}, {0, 1000}})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(WorkTheTree)->Arg(1000)->Arg(4000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(GroupBackup)
    ->ArgNames({"devices", "Period"})
    ->ArgsProduct({{20, 1000}, {5, 3600}})
    ->Args({10'000, 3600})
    ->Args({10'000, 5})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LoginAfterDiscovery)
    ->ArgName("devices")
    ->Arg(10'000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Flood)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(UpgradeFiveDevices)
    ->ArgName("burst")
    ->Arg(1)
    ->Arg(32)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    EnterPrivateNetwork();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    Ui::ApplyLook();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
