// trevalon-page CLASS: opens any page or front panel on lab devices, whether or not a page tree places it.
#include "harness/PageHost.h"
#include "lab/SamplePlant.h"
#include "pagetree/PageSet.h"
#include "pagetree/PageTable.h"
#include "protocol/sessions/Basics.h"
#include "protocol/sessions/Probes.h"
#include "ui/Look.h"
#include "ui/TimerDriver.h"

#include <QApplication>

#include <iostream>

using namespace Intp;
using namespace std::chrono_literals;

namespace
{

int ListClasses()
{
    std::cerr << "Name one of these classes:\n";
    for (const TPageClass& page : PageTable())
        std::cerr << "  " << page.Name << '\n';
    return EXIT_FAILURE;
}

// Front panels show what the status monitor has read.
template <class... TProbes>
void Probe()
{
    for (TDevice* device : SelectedDevices())
        (StartSession<TProbes>(*device, nullptr, 15s), ...);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    const QApplication application(argc, argv);
    Ui::ApplyLook();
    const Ui::TTimerDriver timers;

    TPageHost host;
    TPageSet pages;
    pages.PrepareFor(Lab::ModelOfFamily(0).Type);
    TModule* const page = argc == 2 ? pages.Page(argv[1]) : nullptr;
    if (!page)
        return ListClasses();

    for (int i = 0; i < 2; ++i)
        host.ConnectSelected(Lab::ModelOfFamily(0));
    Lab::StartIncidents(host.Plant);
    const auto poll = Probe<TSessionIntpPing2, TSessionIntpPing3, TSessionIntpPing4, TSessionIntpPing5,
                            TSessionIntpPing6, TSessionIntpPing7, TSessionIntpPing8>;
    TTimer monitor(poll);
    monitor.Start(5s);
    poll();
    QuerySelected<TSessionBasicsSettingsGet>();
    host.Settle();

    host.Open(*page);
    return QApplication::exec();
}
