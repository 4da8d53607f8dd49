// How long the VLAN pages take to show a 28-port switch that has all 4,094 VLANs, painting included.
#include "harness/PageHost.h"
#include "lab/commands/Vlan.h"
#include "pages/switching/ModuleVlan8021qPort.h"
#include "pages/switching/ModuleVlanTable.h"
#include "uisupport/Operator.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <numeric>

namespace
{

constexpr int PortCount = 28;

// Every port is tagged in every VLAN, which makes the longest texts.
template <class TPage, int RowCount>
void ShowAllVlans(benchmark::State& state)
{
    TPageHost host;
    auto [device, remote] = host.ConnectSelected({.PortNum = PortCount});
    for (Lab::TVlanPort& port : remote.State<Lab::TVlanState>().Ports)
    {
        port.Tagged.resize(Intp::MaxVid);
        std::iota(port.Tagged.begin(), port.Tagged.end(), 1);
    }
    TPage& page = host.Open<TPage>();
    for (auto _ : state)
    {
        page.Leave(true);
        page.Notify(&device, ncSelect, 0);
        QApplication::processEvents();
    }
    if (Operator::Find<QAbstractItemView>(page).model()->rowCount() != RowCount)
        state.SkipWithError("The table is not complete");
}

BENCHMARK(ShowAllVlans<TModuleVlanTable, Intp::MaxVid>)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(ShowAllVlans<TModuleVlan8021qPort, PortCount>)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
