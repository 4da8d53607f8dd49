// Discovery, the device tree and the device lists, through the real window and over the wire.
#include "protocol/sessions/Discovery.h"
#include "lab/SamplePlant.h"
#include "protocol/sessions/Basics.h"
#include "rig/StationTest.h"
#include "ui/Text.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace Operator;

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace
{

using Discovery = TStationTest;

constexpr uint16_t FindCommand = 0;
constexpr uint16_t GetSys = 0x104;

QString NameOf(const Lab::TModel& model)
{
    return QString::fromStdString(model.Name);
}

// The first two rows of the table, so that their groups stand in this order.
const Lab::TModel& ModelA()
{
    return Lab::SampleModels().at(0);
}

const Lab::TModel& ModelB()
{
    return Lab::SampleModels().at(1);
}

} // namespace

TEST_F(Discovery, ListsKnownModelsOfEveryAdapterAndBehindTheGateway)
{
    const Lab::TDevice& press = Add("press", ModelB());
    const Lab::TDevice& oven = Add("oven", ModelA(), {.Adapter = 1});
    const Lab::TDevice& far = Add("far", ModelA(), {.Routed = true});
    const Lab::TDevice& stranger = Add("stranger", {.Name = "In no table"});
    WriteFile("Setting.ini", "ClearDiscoveryList=1\r\n");
    Start();
    Discover(2);

    // No broadcast passes a gateway, so the device behind it has to be named in the filter.
    Trigger("Discovery Filter", [&](QWidget& dialog) {
        dialog.findChildren<QRadioButton*>().last()->click();
        QLineEdit& address = *dialog.findChildren<QLineEdit*>().first();
        Type(address, Ui::IpText(far.Ip));
        Click(dialog, "Add");
        Click(dialog, "確認");
    });
    AwaitDevices(3);

    EXPECT_THAT(Groups(), ElementsAre(NameOf(ModelA()) + ": far, oven", NameOf(ModelB()) + ": press"));
    EXPECT_EQ(NodeOf(oven).data().toString(), WithIsolates("{oven} (10.21.1.1, 02:4C:42:00:00:02)"));
    EXPECT_TRUE(FindRow(Tree(), "Devices (3)").isValid());
    EXPECT_TRUE(Known(far).GetProperty<Intp::TPropertyIntpSip>().Valid) << "the last of the follow-up reads";
    EXPECT_EQ(Count(stranger, GetSys), 0u);
    EXPECT_EQ(Wire().RejectedFrames(), 0u);
    int routed = 0;
    for (const Lab::TSeenFrame& frame : Wire().Frames())
        routed += frame.To.Ip == far.Ip && frame.To.Mac == Wire().Adapter().GatewayMac;
    EXPECT_GE(routed, 5);
    EXPECT_THAT(Desktop.Texts(), IsEmpty());

    const std::pair<const char*, QStringList> modes[] = {
        {"None", {"All Devices: far, oven, press"}},
        {"IP Address", {"10.20.1.1: press", "10.21.1.1: oven", "172.16.1.1: far"}},
        {"Subnet", {"Unicast Devices: far", "10.20.0.10/255.255.0.0: press", "10.21.0.10/255.255.0.0: oven"}},
        {"Local/Remote", {"Remote: oven, press", "Local: far"}},
    };
    Select(oven);
    for (const auto& [mode, groups] : modes)
    {
        Choose(Form(), "Sort Devices By", mode);
        EXPECT_EQ(Groups(), groups);
        EXPECT_EQ(Tree().Focused(), NodeOf(oven));
        EXPECT_TRUE(Tree().isExpanded(NodeOf(oven).parent()));
    }
    // Typing goes by the names as they read, not by the marks that set them apart.
    QTest::keyClicks(&Tree(), "pre");
    EXPECT_EQ(Tree().Focused(), NodeOf(press));
}

TEST_F(Discovery, AsksAgainForALostNameAndThenGoesOn)
{
    Lab::TDevice& device = Add("shy");
    device.Faults.Ignored = {GetSys};
    Start();
    Trigger("Discovery");
    Await([&] { return Count(device, GetSys) >= 2; }, "a second request");

    Wire().With([&] { device.Faults.Ignored.clear(); });
    Await([&] { return Known(device).GetProperty<Intp::TPropertyIntpSip>().Valid; }, "the last follow-up read");
    EXPECT_EQ(Known(device).GetName(), "shy");
}

TEST_F(Discovery, DevicesThatShareAnAddressAreToldApart)
{
    const Lab::TDevice& first = Add("first", ModelA(), {.Ip = Lab::FactoryIp});
    const Lab::TDevice& second = Add("second", ModelA(), {.Ip = Lab::FactoryIp});
    Start();
    Discover();
    EXPECT_THAT(Groups(), ElementsAre(NameOf(ModelA()) + ": first, second"));

    Select(second);
    Login("Login");
    EXPECT_TRUE(Known(second).IsLogin());
    EXPECT_FALSE(Known(first).IsLogin());
    Select(first);
    Login("Login");
    EXPECT_TRUE(Wire().With([&] { return first.LoggedIn && second.LoggedIn; }));
}

TEST_F(Discovery, AGroupThatTheOperatorClosedStaysClosedWhileItsDeviceChanges)
{
    const Lab::TDevice& only = Add("only", ModelA());
    Start();
    Discover();
    Tree().collapse(NodeOf(only).parent());
    Known(only).SetState(Intp::dsSip);
    EXPECT_FALSE(Tree().isExpanded(NodeOf(only).parent()));
}

TEST_F(Discovery, SelectionKeepsItsOrderAndOutlivesItsDevices)
{
    const Lab::TDevice &a = Add("a", ModelA()), &b = Add("b", ModelA()), &c = Add("c", ModelB());
    Start();
    Discover();
    QAbstractItemModelTester tester(Tree().model());

    Select(b);
    Select(a, Qt::ControlModifier);
    EXPECT_THAT(Form().GetSelectedDevices(), ElementsAre(&Known(b), &Known(a)));
    EXPECT_TRUE(Shows(Form(), "All Functions"));
    Trigger("Open Web");
    EXPECT_THAT(Desktop.Urls, ElementsAre("http://10.20.1.2", "http://10.20.1.1"));

    Known(b).SetTypeIndex(Intp::TDeviceType::Unknown);
    EXPECT_EQ(Form().GetCurrentDevice(), &Known(a));
    Known(a).SetTypeIndex(Known(c).GetTypeIndex());
    EXPECT_THAT(Groups(), ElementsAre(NameOf(ModelB()) + ": a, c"));
    EXPECT_EQ(Tree().Focused(), NodeOf(a));
    Intp::DeleteDevice(Known(a).GetMac());
    EXPECT_EQ(Tree().Focused().data().toString(), "Devices (1)");
    EXPECT_THAT(Form().GetSelectedDevices(), IsEmpty());

    Discover();
    Trigger("Select all devices");
    EXPECT_EQ(Form().GetSelectedDevices(), Form().GetAllDevices());
    EXPECT_TRUE(Form().SelectPage("Wizards/No such page"));
    EXPECT_EQ(Tree().Focused().data().toString(), "Wizards");
    EXPECT_EQ(Form().GetCurrentDevice(), nullptr);
    EXPECT_FALSE(Shows(Form(), "All Functions"));
    Trigger("Group Kavrin Wizard");
    EXPECT_EQ(Tree().Focused().data().toString(), "Group Kavrin Setting");
}

TEST_F(Discovery, ABusyPageKeepsItsDevices)
{
    struct TBusyPage : TModule
    {
        QString GetName() const override { return "Busy"; }
        QWidget* GetControl() override { return nullptr; }
        void Notify(Intp::TDevice*, uint16_t, uint16_t) override {}
        bool Leave(bool force) override { return force; }
        int Refresh(bool) override { return 0; }
    } page;
    const Lab::TDevice& device = Add("kept");
    Start();
    Discover();
    auto& model = dynamic_cast<TMainTreeModel&>(*Tree().model());
    model.AddPage(page, Ui::TPicture::Page, model.index(0, 0));
    ASSERT_TRUE(Form().SelectPage("Busy"));

    Trigger("Discovery");
    EXPECT_THAT(Desktop.Texts(), ElementsAre("Please wait until the running operation has finished."));
    EXPECT_TRUE(NodeOf(device).isValid());
    Select(device);
    EXPECT_EQ(Form().GetCurrentDevice(), nullptr);
    Stop();
}

TEST_F(Discovery, TheDefaultListBringsDevicesBackWithoutAFind)
{
    const Lab::TDevice& saved = Add("saved", ModelA());
    Lab::TDevice& later = Add("later", ModelB());
    later.Faults.Silent = true;
    Start();
    Discover(1);
    Desktop.WillAnswer(Ui::TAnswer::Ok);
    Trigger("Save Default Device");
    const size_t finds = Count(saved, FindCommand);

    Start();
    AwaitDevices(1);
    EXPECT_THAT(Groups(), ElementsAre(NameOf(ModelA()) + ": saved"));

    Wire().With([&] { later.Faults.Silent = false; });
    const auto typeId = static_cast<int32_t>(qbswap(later.ModelKey));
    Desktop.WillChoose(WriteFile("More.xml", "<Config><Devices><Device MacAddr='02:4C:42:00:00:02' Type='" +
                                                 std::to_string(typeId) +
                                                 "' Address='10.20.1.2'/></Devices></Config>"));
    Trigger("Import Device");
    AwaitDevices(2);
    EXPECT_THAT(Groups(), ElementsAre(NameOf(ModelA()) + ": saved", NameOf(ModelB()) + ": later"));
    EXPECT_EQ(Count(saved, FindCommand), finds);

    Desktop.TakeTexts();
    WriteFile("DefaultDevice.xml",
              "<Config><Devices><Device MacAddr='02:4C:42:00:00:02' Type='x'/></Devices></Config>");
    Start();
    EXPECT_THAT(Desktop.Texts(), ElementsAre("Failed to load config"));
    Discover();
}

TEST_F(Discovery, AnotherPortHoldsAfterARestart)
{
    Add("device");
    WriteFile("Setting.ini", "Mine=kept\r\n");
    Start();
    Trigger("System Config", [](QWidget& dialog) {
        Type(dialog, "UDP Port", "2000");
        Click(dialog, "Apply");
    });
    Trigger("Auto Logout");
    Trigger("Exit");
    EXPECT_THAT(ReadFile("Setting.ini"), testing::AllOf(HasSubstr("Mine=kept\r\n"), HasSubstr("autologout=0\r\n")));

    Start();
    Discover();
    ASSERT_THAT(Wire().Frames(), testing::Not(IsEmpty()));
    for (const Lab::TSeenFrame& frame : Wire().Frames())
        EXPECT_EQ(std::pair(+frame.From.Port, +frame.To.Port), std::pair(2000, 1638));
}

TEST_F(Discovery, AThousandDevicesAmongJunkAndAnAdapterThatFails)
{
    Lab::AddSampleDevices(Plant, 999);
    const Lab::TDevice& aside = Add("aside", ModelA(), {.Adapter = 1});
    WriteFile("Setting.ini", "sendSleepTime=20\r\n");
    Start();
    Trigger("Discovery");
    Wire().SendJunk(2000);
    AwaitDevices(1000);
    for (const Lab::TDevice& device : Plant.Devices)
        ASSERT_EQ(Known(device).GetName(), device.Name);

    LoginAll();
    Desktop.TakeTexts();
    Trigger("Logout all");
    Settle();
    EXPECT_EQ(Desktop.Texts().count("Logout Successfully"), 1);
    EXPECT_EQ(std::ranges::count_if(Form().GetAllDevices(), [](auto* one) { return one->HasState(Intp::dsLoggedIn); }),
              0);

    Lab::RunIp("link set " + Wire().Adapter(0).Name + " down");
    Trigger("Discovery");
    Await([&] { return NodeOf(aside).isValid() && Known(aside).GetName() == "aside"; }, "the other adapter's device");
}

// The station's clock runs ahead of the sender here, so that each period's poll comes before the last one has been
// sent, as at 10,000 devices and the default pace. Were every poll queued all the same, a Discovery after a while of
// polling would send its Find only once all of them had gone, half a minute later here and many minutes in the plant.
TEST_F(Discovery, PollsThatOutrunThePaceKeepNoRediscoveryWaiting)
{
    constexpr int Devices = 500;
    // While this many requests wait to be sent, the status monitor's next poll waits.
    constexpr size_t LongBacklog = 2000;
    Lab::AddSampleDevices(Plant, Devices);
    Start();
    HoldClock(); // so that no poll overlaps the discovery's reads, and only the test says when one comes
    Discover();

    // No event is handled between the periods, so each poll is queued long before the last one has been sent, and
    // none of a poll's sessions, which send one request each, ends before the Discovery.
    size_t pollRequests = 0;
    for (int period = 0; period < 30; ++period)
    {
        Intp::Timers().Advance(std::chrono::seconds(5));
        if (pollRequests == 0)
            pollRequests = Intp::PendingSessionCount();
    }
    ASSERT_GT(pollRequests, 0u);

    const size_t sent = Wire().Frames().size();
    const Lab::TDevice& first = Plant.Devices.front();
    const size_t finds = Count(first, FindCommand);
    Trigger("Discovery");
    Await([&] { return Count(first, FindCommand) > finds; }, "the Find");
    const std::vector<Lab::TSeenFrame> frames = Wire().Frames();
    const auto find = std::find_if(frames.begin() + sent, frames.end(), [](const Lab::TSeenFrame& frame) {
        return Lab::TReader(frame.Payload).U16() == FindCommand;
    });
    // The Find waits behind no more than the backlog that holds polls back and the poll queued just short of it.
    // What had left a moment before the Discovery but not yet reached the plant counts here as waiting too, and one
    // more poll's worth covers that.
    ASSERT_NE(find, frames.end());
    EXPECT_LE(size_t(find - frames.begin()) - sent, LongBacklog + 2 * pollRequests);
    Await([&] { return Form().GetAllDevices().size() == Devices; }, "the devices found again");
}
