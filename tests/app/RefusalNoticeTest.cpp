#include "app/fleet/RefusalNotice.h"
#include "support/TestStation.h"
#include "tools/status/Monitor.h"
#include "uisupport/ScriptedDesktop.h"

#include <gmock/gmock.h>

using namespace Intp;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

TMacAddr MacOf(size_t number)
{
    return TMacAddr({2, 0x66, 0, uint8_t(number >> 16), uint8_t(number >> 8), uint8_t(number)});
}

// As the main window keeps each device that it lists.
void List(size_t number)
{
    if (TDevice* device = AdmitDevice(MacOf(number), TAdmission::Answered))
        device->Keep();
}

} // namespace

TEST(RefusalNotice, TellsOnceInEachSpellHowManyDevicesWereRefusedAtFirst)
{
    TTestStation station;
    TScriptedDesktop desktop;
    TRefusalNotice notice;
    for (size_t number = 0; number < MaxDevices; ++number)
        List(number);

    // The same device refused twice is one device.
    for (const size_t number : {MaxDevices, MaxDevices + 1, MaxDevices})
        List(number);
    Timers().Advance(999ms);
    EXPECT_THAT(desktop.Texts(), IsEmpty());
    Timers().Advance(1ms);
    List(MaxDevices + 2);
    Timers().Advance(1min);
    EXPECT_THAT(desktop.TakeTexts(),
                ElementsAre("Trevalon lists at most 10000 devices, so 2 devices that answered were not listed."));

    // Only a count that fell below the limit and came back begins a new spell.
    DeleteDevice(MacOf(0));
    DeleteDevice(MacOf(1));
    List(MaxDevices + 3);
    List(MaxDevices + 4);
    Timers().Advance(1min);
    EXPECT_THAT(desktop.Texts(), IsEmpty());
    List(MaxDevices + 5);
    Timers().Advance(1s);
    EXPECT_THAT(desktop.TakeTexts(),
                ElementsAre("Trevalon lists at most 10000 devices, so 1 device that answered was not listed."));
}

// A row's device that the monitor would bring back answered nothing: the box says what became of it instead.
TEST(RefusalNotice, TellsApartTheDevicesOfStatusMonitorRowsThatWereNotBroughtBack)
{
    TTestStation station;
    TScriptedDesktop desktop;
    TRefusalNotice notice;
    const TStatusSettings settings;
    const TPageSettings pageSettings;
    Status::TMonitor::TObserver nobody;
    Status::TMonitor monitor(settings, pageSettings, nobody);
    const size_t firstRow = 2 * MaxDevices;
    for (size_t row = firstRow; row < firstRow + 3; ++row)
        monitor.AddDevice(GetDevice(MacOf(row), true));
    DeleteAllDevices();
    for (size_t number = 0; number < MaxDevices; ++number)
        List(number);

    // One that answered and that a row would bring back counts as the row's.
    List(firstRow);
    monitor.Poll();
    List(MaxDevices);
    Timers().Advance(1s);
    EXPECT_THAT(desktop.TakeTexts(),
                ElementsAre("Trevalon lists at most 10000 devices, so 1 device that answered was not listed, and 3 "
                            "devices of the status monitor's list were not brought back."));

    // Each delete makes room for one row, and the rows left over begin a spell of their own.
    for (const auto& [deleted, text] :
         {std::pair{0, "Trevalon lists at most 10000 devices, so 2 devices of the status monitor's list were not "
                       "brought back."},
          {1, "Trevalon lists at most 10000 devices, so 1 device of the status monitor's list was not brought back."}})
    {
        DeleteDevice(MacOf(deleted));
        monitor.Poll();
        Timers().Advance(1s);
        EXPECT_THAT(desktop.TakeTexts(), ElementsAre(text)) << deleted;
    }
    DeleteDevice(MacOf(2));
    monitor.Poll();
    Timers().Advance(1min);
    EXPECT_THAT(desktop.Texts(), IsEmpty());
    EXPECT_EQ(monitor.Rows().size(), 3u);
}
