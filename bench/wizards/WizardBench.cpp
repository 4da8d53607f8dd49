// How long the group IP wizard keeps the window busy with 1,000 devices, painting included, and what the firmware
// wizard's check of its image costs at each device's turn.
#include "harness/PageHost.h"
#include "harness/TransferKit.h"
#include "pages/system/transfer/TransferStarts.h"
#include "tools/wizards/WizardGroupIpFrame.h"
#include "uisupport/Operator.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Operator;

namespace
{

constexpr int DeviceCount = 1000;

// Shows the device step.
struct TCrowdedWizard
{
    explicit TCrowdedWizard(TWizardGroupIpFrame::TAddressSource station = GetLocalAddresses)
    {
        for (int i = 0; i < DeviceCount; ++i)
            Host.Add();
        Host.Discover();
        Page = &Host.Open<TWizardGroupIpFrame>(std::move(station));
        Press("Next");
    }

    void Press(const QString& button) const
    {
        Click(*Page, button);
        QApplication::processEvents();
    }

    QAbstractItemView& List(const QString& name) const { return Find<QAbstractItemView>(*Page, name); }

    TPageHost Host;
    QWidget* Page = nullptr;
};

void MoveAllDevices(benchmark::State& state)
{
    const TCrowdedWizard wizard;
    for (bool select = true; state.KeepRunning(); select = !select)
        wizard.Press(select ? "Select All" : "Unselect All");
}

void SortHighlightedDevices(benchmark::State& state)
{
    const TCrowdedWizard wizard;
    wizard.Press("Select All");
    while (state.KeepRunning())
    {
        ClickHeader(wizard.List("Selected devices"), "IP");
        QApplication::processEvents();
    }
}

void PlanAddresses(benchmark::State& state)
{
    const TCrowdedWizard wizard;
    for (const char* button : {"Select All", "Next", "IP Range"})
        wizard.Press(button);
    Type(*wizard.Page, "IP Begin", "10.30.0.1");
    Type(*wizard.Page, "IP End", "10.30.9.1");
    Type(*wizard.Page, "Netmask", "255.255.0.0");
    while (state.KeepRunning())
    {
        state.PauseTiming();
        wizard.Press("DHCP Client");
        state.ResumeTiming();
        wizard.Press("IP Range");
    }
    if (ColumnTexts(wizard.List("Preview"), 3).value(DeviceCount - 1) != "10.30.3.232")
        state.SkipWithError("The last device has not got its address");
}

// Apply judges the plan again. With the last device's address taken by the station it refuses the plan; without, it
// goes on to ask for the login, which the benchmark does not give.
void JudgePlanAtApply(benchmark::State& state)
{
    const bool taken = state.range(0) != 0;
    TIpMaskList station;
    const TCrowdedWizard wizard([&] { return station; });
    for (const char* button : {"Select All", "Next", "IP Range"})
        wizard.Press(button);
    Type(*wizard.Page, "IP End", "10.30.9.1");
    Type(*wizard.Page, "Netmask", "255.255.0.0");
    while (state.KeepRunning())
    {
        state.PauseTiming();
        station.clear();
        Type(*wizard.Page, "IP Begin", "10.30.0.1");
        if (taken)
            station = {{0x0A1E03E8, 0xFFFF0000}};
        state.ResumeTiming();
        wizard.Press("Apply");
    }
    if (IsEnabled(*wizard.Page, "Apply") == taken ||
        (ColumnTexts(wizard.List("Preview"), 3).value(0) == "0.0.0.0") != taken)
        state.SkipWithError("Apply has not judged the plan");
}

// The largest image a device takes, read when the run starts and compared with the file before each device's turn.
// The file is in the page cache then, as the run's start has just read it.
void CheckImage(benchmark::State& state)
{
    const QTemporaryDir folder;
    const Lab::TBytes image = TransferKit::Pattern(size_t(state.range(0)) << 20, 1);
    const QString path = TransferKit::WriteFile(folder.filePath("image.bin"), image);
    const auto start = std::chrono::steady_clock::now();
    const Transfer::TFixedImage fixed = Transfer::FixImage(path);
    state.counters["fix_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    for (auto _ : state)
        if (!Transfer::StillHolds(fixed))
            state.SkipWithError("The image does not match its file");
    state.SetBytesProcessed(state.iterations() * std::ssize(image));
}

BENCHMARK(MoveAllDevices)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(SortHighlightedDevices)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(PlanAddresses)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(JudgePlanAtApply)->ArgName("taken")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(CheckImage)->ArgName("MiB")->Arg(32)->Unit(benchmark::kMillisecond)->Iterations(100);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
