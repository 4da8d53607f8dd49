#include "harness/PageTest.h"
#include "tools/wizards/WizardGroupIpFrame.h"

using namespace std::chrono_literals;
using namespace Operator;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using Ui::TPicture::Done;
using Ui::TPicture::Failed;
using Ui::TPicture::None;

namespace
{

constexpr int NetSet = 0x107;
constexpr int SaveCfg = 0x108;
constexpr char Finish[] = "Group IP Setting finish.";

// Three devices that share the factory address and are not logged in. The preview lists them as C, B, A.
class GroupIpWizard : public TPageTest
{
protected:
    GroupIpWizard()
    {
        Host.Discover();
        Host.LoginAnswer = {Lab::FactoryUser, Lab::FactoryPassword};
        Page = &Host.Open<TWizardGroupIpFrame>([this] { return Station; });
        Screenshot(Host.Window(), "TWizardGroupIpFrame-0");
        Click(*Page, "Next");
        Screenshot(Host.Window(), "TWizardGroupIpFrame-1");
        Click(*Page, "Select All");
        Click(*Page, "Next");
    }

    void TypeRange(const QString& begin, const QString& end, const QString& mask, const QString& gateway)
    {
        Click(*Page, "IP Range");
        Type(*Page, "IP Begin", begin);
        Type(*Page, "IP End", end);
        Type(*Page, "Netmask", mask);
        Type(*Page, "Gateway", gateway);
    }

    Ui::TTable& Preview() { return Find<Ui::TTable>(*Page, "Preview"); }

    std::vector<Ui::TPicture> Pictures()
    {
        return {Preview().Cell(0, 0).Picture, Preview().Cell(1, 0).Picture, Preview().Cell(2, 0).Picture};
    }

    // The station's own addresses, on two adapters.
    TIpMaskList Station = {{0x0A14000A, 0xFFFF0000}, {0xC0A80507, 0xFFFFFF00}};
    Lab::TDevice& A = Host.Add({}, {.Ip = Lab::FactoryIp});
    Lab::TDevice& B = Host.Add({.Name = "Other", .Type = 2}, {.Ip = Lab::FactoryIp});
    Lab::TDevice& C = Host.Add({}, {.Ip = Lab::FactoryIp});
    TWizardGroupIpFrame* Page = nullptr;
};

TEST_F(GroupIpWizard, EachDeviceTakesTheAddressOfItsPosition)
{
    TypeRange("10.20.2.10", "10.20.2.12", "255.255.0.0", "");
    ClickRow(Preview(), 2);
    Click(*Page, "Move Top");
    EXPECT_FALSE(IsEnabled(*Page, "Move Down"));
    ClickRow(Preview(), 1);
    Click(*Page, "Move Down");
    EXPECT_EQ(Preview().SelectedRow(), 2);
    EXPECT_THAT(ColumnTexts(Preview(), 3), ElementsAre("10.20.2.10", "10.20.2.11", "10.20.2.12"));

    Host.Apply();
    Screenshot(Host.Window(), "TWizardGroupIpFrame-2");
    EXPECT_THAT((std::array{A.Ip, B.Ip, C.Ip}), ElementsAre(0x0A14020A, 0x0A14020B, 0x0A14020C));
    EXPECT_EQ(B.Netmask, 0xFFFF0000);
    EXPECT_EQ(ColumnTexts(Preview(), 2), ColumnTexts(Preview(), 3));
    EXPECT_THAT(Pictures(), Each(Done));
    EXPECT_THAT(Desktop.TakeTexts(), ElementsAre(Finish));

    Click(*Page, "Prev");
    EXPECT_THAT(ColumnTexts(Find<Ui::TTable>(*Page, "Selected devices"), 2),
                ElementsAre("10.20.2.12", "10.20.2.11", "10.20.2.10"));
}

TEST_F(GroupIpWizard, ApplyNeedsAPlanThatCanBeReadAndFits)
{
    const std::array<const char*, 4> wrongPlans[] = {
        {"10.0.0.1", "10.0.0.2", "255.0.0.0", ""},   {"10.0.0.9", "10.0.0.1", "255.0.0.0", ""},
        {"127.0.0.1", "127.0.0.9", "255.0.0.0", ""}, {"10.0.0.1", "10.0.0.300", "255.0.0.0", ""},
        {"10.0.0.1", "10.0.0.9", "255.0.255.0", ""}, {"10.0.0.1", "10.0.0.9", "", ""},
        {"10.0.0.1", "10.0.0.9", "255.0.0.O", ""},   {"10.0.0.1", "10.0.0.9", "255.0.0.0", "10.0.0.x"},
    };
    for (const auto& [begin, end, mask, gateway] : wrongPlans)
    {
        SCOPED_TRACE(testing::Message() << begin << ' ' << end << ' ' << mask << ' ' << gateway);
        TypeRange(begin, end, mask, gateway);
        Host.Click("Save");
        EXPECT_FALSE(IsEnabled(*Page, "Apply"));
        EXPECT_THAT(ColumnTexts(Preview(), 3), Each("0.0.0.0"));
        EXPECT_EQ(TextOf(*Page, "Netmask"), mask);
        EXPECT_EQ(TextOf(*Page, "Gateway"), gateway);
    }

    Click(*Page, "DHCP Client");
    Host.Apply();
    const TByteVector request = Host.Payloads(NetSet).at(0);
    EXPECT_EQ(TByteVector(request.begin() + 16, request.end()), Hex("01 00000000 FF000000 00000000 00000000 00000000"));
    // B takes its pending address at once, so that must not be the 0 of the request.
    EXPECT_THAT(ColumnTexts(Preview(), 2), Each("10.20.0.254"));

    Host.LoginAnswer->User.clear();
    Host.Apply();
    EXPECT_EQ(Host.Payloads(NetSet).size(), 3);
}

// A device given such an address could no longer be reached, or would take the gateway's or the station's place.
TEST_F(GroupIpWizard, ApplyNeedsAPlanThatCutsNoDeviceOff)
{
    using TPlan = std::array<const char*, 4>;
    const TPlan cuttingPlans[] = {
        {"223.255.255.254", "224.0.0.30", "128.0.0.0", ""},      // multicast
        {"240.0.0.1", "240.0.0.3", "255.255.255.0", ""},         // reserved
        {"10.9.0.254", "10.9.1.5", "255.255.255.0", ""},         // a broadcast and a network address
        {"10.9.0.0", "10.9.0.2", "255.255.255.0", ""},           // the network address
        {"10.9.0.253", "10.9.0.255", "255.255.255.0", ""},       // the broadcast address
        {"10.20.0.1", "10.20.0.3", "255.255.0.0", "10.20.0.1"},  // the gateway
        {"10.20.3.1", "10.20.3.9", "255.255.0.0", "10.20.3.3"},  // the gateway
        {"10.20.0.8", "10.20.0.10", "255.255.0.0", "10.20.0.1"}, // the station
        {"192.168.5.5", "192.168.5.9", "255.255.255.0", ""},     // the station's other adapter
        {"126.255.255.255", "128.0.0.1", "254.0.0.0", ""},       // the loopback
        {"0.0.0.1", "0.0.0.250", "255.255.255.0", ""},           // this network
        {"0.255.255.255", "1.0.0.9", "254.0.0.0", ""},           // this network
    };
    const TPlan neighbours[] = {
        {"223.255.255.252", "223.255.255.254", "255.255.255.0", ""},
        {"10.9.0.1", "10.9.0.3", "255.255.255.0", ""},
        {"10.20.0.2", "10.20.0.9", "255.255.0.0", "10.20.0.1"},
        {"10.20.0.11", "10.20.0.13", "255.255.0.0", "10.20.0.1"},
        {"126.255.255.252", "128.0.0.1", "254.0.0.0", ""},
        {"1.0.0.1", "1.0.0.3", "254.0.0.0", ""},
        // Wider than the three devices need: only the addresses given out count.
        {"223.255.255.250", "224.0.0.30", "128.0.0.0", ""},
        {"10.9.0.250", "10.9.1.5", "255.255.255.0", ""},
        {"10.20.0.2", "10.20.0.254", "255.255.0.0", "10.20.0.1"},
    };
    for (const auto& [begin, end, mask, gateway] : cuttingPlans)
    {
        SCOPED_TRACE(testing::Message() << begin << ' ' << end << ' ' << mask << ' ' << gateway);
        TypeRange(begin, end, mask, gateway);
        EXPECT_FALSE(IsEnabled(*Page, "Apply"));
        EXPECT_THAT(ColumnTexts(Preview(), 3), Each("0.0.0.0"));
    }
    for (const auto& [begin, end, mask, gateway] : neighbours)
    {
        SCOPED_TRACE(testing::Message() << begin << ' ' << end << ' ' << mask << ' ' << gateway);
        TypeRange(begin, end, mask, gateway);
        EXPECT_TRUE(IsEnabled(*Page, "Apply"));
        EXPECT_EQ(ColumnTexts(Preview(), 3).value(0), begin);
    }
    EXPECT_THAT(Desktop.Texts(), IsEmpty());
}

// An address that the station's adapter is given while the wizard is open must not go to a device.
TEST_F(GroupIpWizard, ApplyJudgesThePlanAgainstTheStationAsItIsThen)
{
    const TIpMask taken{0x0A14020B, 0xFFFF0000};
    int asked = 0;
    Host.WhileAskedToLogIn = [&] { ++asked; };
    TypeRange("10.20.2.10", "10.20.2.12", "255.255.0.0", "");
    Station.push_back(taken);
    Host.Apply();
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(IsEnabled(*Page, "Apply"));
    EXPECT_THAT(ColumnTexts(Preview(), 3), Each("0.0.0.0"));

    // Given while the operator was being asked for the login.
    Station.pop_back();
    TypeRange("10.20.2.10", "10.20.2.12", "255.255.0.0", "");
    Host.WhileAskedToLogIn = [&] {
        ++asked;
        Station.push_back(taken);
    };
    Host.Apply();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(IsEnabled(*Page, "Apply"));
    EXPECT_THAT(ColumnTexts(Preview(), 3), Each("0.0.0.0"));
    EXPECT_EQ(Host.Payloads(NetSet).size(), 0);
    EXPECT_THAT(Desktop.Texts(), IsEmpty());

    Host.WhileAskedToLogIn = {};
    Station.pop_back();
    TypeRange("10.20.2.10", "10.20.2.12", "255.255.0.0", "");
    Host.Apply();
    EXPECT_THAT((std::array{A.Ip, B.Ip, C.Ip}), ElementsAre(0x0A14020C, 0x0A14020B, 0x0A14020A));
}

TEST_F(GroupIpWizard, TheGuardFreesTheOperatorAndTheLastTimeoutEndsTheRound)
{
    TypeRange("10.20.2.10", "10.20.2.12", "255.255.0.0", "10.20.0.1");
    Intp::DeleteDevice(Intp::TMacAddr(B.Mac));
    A.Faults.Silent = true;
    Host.Apply();
    EXPECT_EQ(C.Ip, 0x0A14020A);
    EXPECT_THAT(Pictures(), ElementsAre(Done, Failed, None));
    Host.Advance(29s);
    EXPECT_FALSE(Page->Leave(false));
    EXPECT_FALSE(IsEnabled(*Page, "Save"));

    Host.Advance(1s);
    EXPECT_TRUE(IsEnabled(*Page, "Apply"));
    EXPECT_THAT(Desktop.Texts(), IsEmpty());
    Host.Advance(30s);
    EXPECT_THAT(Pictures(), ElementsAre(Done, Failed, Failed));
    EXPECT_THAT(Desktop.Texts(), ElementsAre(Finish));
}

TEST_F(GroupIpWizard, ARoundCountsOnlyItsOwnAnswers)
{
    for (const Lab::TDevice* device : {&A, &B, &C})
        Host.LogIn(*device);
    A.Faults.Delay = 35s;
    A.Faults.Ignored = {SaveCfg};
    B.Faults.Ignored = {NetSet};
    Host.Apply();
    Host.Advance(30s);

    // A's late answer to Apply is no answer to Save.
    Host.Click("Save");
    Host.Advance(10s);
    EXPECT_THAT(Pictures(), ElementsAre(Done, Done, None));
    Intp::DeleteDevice(Intp::TMacAddr(A.Mac));
    EXPECT_THAT(Pictures(), ElementsAre(Done, Done, Failed));
    EXPECT_THAT(Desktop.TakeTexts(), ElementsAre(Finish));

    // B's first request is still waiting, and must not take the answer to the second.
    B.Faults = {};
    Host.Apply();
    EXPECT_THAT(Pictures(), ElementsAre(Done, Done, Failed));
    Host.Advance(2min);
    EXPECT_THAT(Desktop.TakeTexts(), ElementsAre(Finish));
}

} // namespace
