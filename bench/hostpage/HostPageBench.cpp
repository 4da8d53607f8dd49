// The host page: switching between the two largest page trees, and one form post to many devices.
#include "app/ModuleFrame.h"
#include "harness/BrowserOperator.h"
#include "harness/PageHost.h"
#include "lab/WebServer.h"
#include "support/PrivateNetwork.h"
#include "uisupport/Operator.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <malloc.h>

using namespace Operator;

namespace
{

void Show(TPageHost& host, TModuleFrame& frame, const Intp::TDeviceList& devices)
{
    frame.BuildPageTree(devices.front());
    host.Select(devices);
    frame.Notify(devices.front(), ncSelect, 0);
    QCoreApplication::processEvents();
}

double HeapKiB()
{
    return static_cast<double>(mallinfo2().uordblks) / 1024;
}

void SwitchTrees(benchmark::State& state)
{
    TPageHost host;
    auto& frame = host.Open<TModuleFrame>();
    const std::array devices{&host.Connect(Lab::ModelOfFamily(19)).Device,
                             &host.Connect(Lab::ModelOfFamily(23)).Device};
    size_t turn = 0;
    const auto next = [&] { Show(host, frame, {devices[turn++ % devices.size()]}); };

    while (turn < 20) // fills the caches of fonts and pictures
        next();
    const double heapBefore = HeapKiB();
    for ([[maybe_unused]] auto iteration : state)
        next();
    state.counters["heap_growth_KiB"] = HeapKiB() - heapBefore;
}

void PostTo200Devices(benchmark::State& state)
{
    TPageHost host;
    Lab::TPlant plant;
    Intp::TDeviceList devices;
    while (devices.size() < 200)
    {
        devices.push_back(&host.Connect().Device);
        plant.Add();
    }
    Lab::TWire wire(plant);
    const Lab::TWebServer server(plant, wire);

    auto& frame = host.Open<TModuleFrame>();
    Show(host, frame, devices);
    ClickRow(Find<QAbstractItemView>(frame, "All Functions"), "System Information");
    WaitForPage(frame, "/main.htm");

    const auto isDone = [](const Intp::TDevice* device) { return device->HasState(Intp::dsPostDone); };
    for ([[maybe_unused]] auto iteration : state)
    {
        RunScript(frame, "document.forms[0].submit()");
        if (!WaitFor([&] { return std::ranges::all_of(devices, isDone); }))
            state.SkipWithError("Not every device has taken the post");
    }
}

BENCHMARK(SwitchTrees)->Unit(benchmark::kMillisecond)->Iterations(500);
BENCHMARK(PostTo200Devices)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    EnterPrivateNetwork();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    const QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
}
