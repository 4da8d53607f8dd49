// How long the group IP wizard keeps the window busy with 1,000 devices, painting included.
#include "harness/PageHost.h"
#include "tools/wizards/WizardGroupIpFrame.h"
#include "uisupport/Operator.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace Operator;

namespace
{

constexpr int DeviceCount = 1000;

// Shows the device step.
struct TCrowdedWizard
{
    TCrowdedWizard()
    {
        for (int i = 0; i < DeviceCount; ++i)
            Host.Add();
        Host.Discover();
        Page = &Host.Open<TWizardGroupIpFrame>();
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

BENCHMARK(MoveAllDevices)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(SortHighlightedDevices)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(PlanAddresses)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
