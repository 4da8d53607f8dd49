// Rounds of random work on a bad network. After each the network heals, and the station must come to rest and find
// the whole plant again. scripts/soak sets the size, the length and the seed of a long run.
#include "app/ModuleFrame.h"
#include "lab/SamplePlant.h"
#include "lab/WebServer.h"
#include "protocol/sessions/Basics.h"
#include "rig/RandomOperator.h"
#include "rig/StationTest.h"
#include "tools/status/StatusFrame.h"
#include "ui/Spinner.h"
#include "uisupport/RecordingSpeaker.h"

#include <malloc.h>

using namespace std::chrono_literals;
using namespace Operator;

extern "C" [[gnu::weak]] size_t __sanitizer_get_current_allocated_bytes();

namespace
{

int Setting(const char* variable, int otherwise)
{
    return qEnvironmentVariableIsSet(variable) ? qEnvironmentVariableIntValue(variable) : otherwise;
}

// In use, by the station and the lab together. The resident size would mostly show the sanitizer's quarantine.
size_t HeapKiB()
{
    return (__sanitizer_get_current_allocated_bytes ? __sanitizer_get_current_allocated_bytes()
                                                    : mallinfo2().uordblks) /
           1024;
}

class Soak : public TStationTest
{
protected:
    void SpoilNetwork()
    {
        Wire().With([&] {
            for (Lab::TDevice& device : Plant.Devices)
            {
                device.Faults = {.Loss = 0.05, .Repeat = 0.03, .Delay = Plant.Chance(0.1) ? 700ms : 0ms};
                device.Faults.LoseRequest = [this](const Lab::TRequest&) { return Plant.Chance(0.05); };
            }
        });
    }

    void UnplugOneForAWhile()
    {
        Wire().With([&] {
            Lab::TDevice& device = Plant.Devices[Plant.Random() % Plant.Devices.size()];
            device.Faults.Silent = true;
            Plant.After(Plant.Random() % 30 * 1s, [&device] { device.Faults.Silent = false; });
        });
    }

    void HealNetwork()
    {
        Wire().With([&] {
            for (Lab::TDevice& device : Plant.Devices)
                device.Faults = {};
        });
    }

    void PollEvery(const QString& seconds)
    {
        auto& monitor = Find<TStatusFrame>(Form());
        Type(Find<QLineEdit>(monitor, "Query Period"), seconds);
        monitor.Refresh(false);
    }

    // Skips time whenever the replies have ceased, until no page waits or refuses to be left.
    bool ComesToRest()
    {
        const QWidget& waitPicture = Find<Ui::TSpinner>(Find<TModuleFrame>(Form()));
        PollEvery("600"); // a wizard may need hours of skipped time, and polls would be most of the work
        const auto patience = 30min + Plant.Devices.size() * 10s;
        for (auto waited = 0s; waited < patience; waited += 5s)
        {
            for (size_t before = SIZE_MAX; Intp::PendingSessionCount() < before && before > 0;)
            {
                before = Intp::PendingSessionCount();
                std::ignore = WaitFor([] { return Intp::PendingSessionCount() == 0; }, 30ms);
            }
            if (!waitPicture.isVisible() && Form().SelectPage({}))
                return true;
            Wire().Skip(5s);
            Intp::Timers().Advance(5s);
        }
        Screenshot(Form(), "soak-stuck");
        return false;
    }

    // The operator may have changed passwords and addresses, and have left devices in the middle of a reboot.
    void StartAfresh()
    {
        Wire().Skip(10min);
        Wire().With([&] {
            for (size_t i = 0; i < Plant.Devices.size(); ++i)
            {
                Plant.Devices[i].User = Lab::FactoryUser;
                Plant.Devices[i].Password = Lab::FactoryPassword;
                Plant.Devices[i].Ip = Addresses[i];
            }
        });
        Trigger("Discovery");
        const auto isNamed = [](const Intp::TDevice* device) {
            return device->GetProperty<Intp::TPropertyBasicsSettings>().Valid;
        };
        Await([&] { return std::ranges::count_if(Form().GetAllDevices(), isNamed) == std::ssize(Plant.Devices); },
              "the whole plant");
        PollEvery("5");
    }

    std::vector<Lab::TIp> Addresses;
};

} // namespace

TEST_F(Soak, RandomWorkOnABadNetworkLeavesNothingStuck)
{
    const auto seed = static_cast<unsigned>(Setting("TREVALON_SOAK_SEED", 1));
    const QDeadlineTimer end(Setting("TREVALON_SOAK_SECONDS", 0) * 1s);
    Plant.Random.seed(seed);
    Plant.KeepsRecords = false;
    Lab::AddSampleDevices(Plant, Setting("TREVALON_SOAK_DEVICES", 40));
    Lab::StartIncidents(Plant);
    for (const Lab::TDevice& device : Plant.Devices)
        Addresses.push_back(device.Ip);
    const TRecordingSpeaker speaker;
    WriteFile("Setting.ini", "sendSleepTime=10\n");
    Start();
    const Lab::TWebServer web(Plant, Wire());
    TRandomOperator person(*this, seed);
    person.OpensWebPages = !end.hasExpired(); // the browser is too slow for the short run
    StartAfresh();

    std::vector<size_t> heap;
    while (heap.size() < 3 || !end.hasExpired())
    {
        Trigger("Login all");
        SpoilNetwork();
        for (int deed = 0; deed < 40; ++deed)
        {
            person.Act();
            if (deed % 4 == 0)
                UnplugOneForAWhile();
        }
        HealNetwork();
        ASSERT_TRUE(ComesToRest()) << Intp::PendingSessionCount() << " sessions are pending";
        StartAfresh();
        heap.push_back(HeapKiB());
        std::cout << "Round " << heap.size() << ": " << heap.back() << " KiB" << std::endl;
    }

    // Pages are built when first needed, so the first half of a run only warms up.
    if (const auto quarter = std::ssize(heap) / 4; quarter >= 5)
        EXPECT_LT(*std::min_element(heap.end() - quarter, heap.end()),
                  *std::max_element(heap.end() - 2 * quarter, heap.end() - quarter) * 11 / 10);
}
