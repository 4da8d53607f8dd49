#include "app/fleet/RefusalNotice.h"
#include "support/TestStation.h"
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
    if (TDevice* device = AdmitDevice(MacOf(number)))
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
