// How long the MAC address page takes to show 8,000 addresses that are all on one port, painting included.
#include "harness/PageHost.h"
#include "lab/commands/Monitoring.h"
#include "pages/switching/ModuleMonitorMac.h"
#include "uisupport/Operator.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace
{

constexpr int AddressCount = 8000;

void ShowMacTable(benchmark::State& state, bool sorted)
{
    TPageHost host;
    auto [device, remote] = host.ConnectSelected();
    auto& entries = remote.State<Lab::TMonitoring>().Macs;
    entries.clear();
    // An odd factor gives each entry its own address, in no order.
    for (int i = 0; i < AddressCount; ++i)
        entries.push_back({.Port = 0, .Mac = {2, 0, 0, 0, uint8_t(i * 40503 >> 8), uint8_t(i * 40503)}});

    TModuleMonitorMac& page = host.Open<TModuleMonitorMac>();
    QTableView& list = Operator::Find<QTableView>(page);
    if (sorted)
        Operator::ClickHeader(list, "MAC Address");
    for (auto _ : state)
    {
        page.Leave(true);
        page.Notify(&device, ncSelect, 0);
        QApplication::processEvents();
    }
    if (list.model()->rowCount() != AddressCount)
        state.SkipWithError("The table is not complete");
}

BENCHMARK_CAPTURE(ShowMacTable, AsRead, false)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(ShowMacTable, Sorted, true)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
