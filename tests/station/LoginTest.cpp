// Logins, unsaved changes and the end of the program, through the real window and over the wire.
#include "app/SingleInstance.h"
#include "protocol/sessions/Basics.h"
#include "protocol/sessions/Mstp.h"
#include "protocol/sessions/Vlan.h"
#include "rig/Program.h"
#include "rig/StationTest.h"

#include <fstream>

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;
using Ui::TAnswer;
using Ui::TPicture;

namespace
{

constexpr uint16_t LoginCommand = 2;
constexpr uint16_t StatusPoll = 6;
constexpr uint16_t GetSys = 0x104;

class Logins : public TStationTest
{
protected:
    void Open(const std::string& settings = {})
    {
        WriteFile("Setting.ini", settings);
        Start();
        Form().OnClosed = [this] { ++Closings; };
        Discover();
    }

    bool Shows(const Lab::TDevice& device, TPicture picture)
    {
        return NodeOf(device).data(Qt::DecorationRole).value<QIcon>().cacheKey() == Ui::Icon(picture).cacheKey();
    }

    long Logouts(const Lab::TDevice& device)
    {
        const auto requests = Wire().With([&] { return device.RequestsOf(LoginCommand); });
        return std::ranges::count(requests, Lab::TBytes(16, 0), &Lab::TRequest::Payload);
    }

    Lab::TDevice& Plain = Add("plain");
    Lab::TDevice& Textual = Add("textual", Lab::ModelOfFamily(0x17));
    int Closings = 0;
};

} // namespace

TEST_F(Logins, AWrongPasswordFailsTheRightOneHoldsUntilTheAutoLogout)
{
    Open("autologouttime=45\r\n");
    LoginAll("wrong");
    EXPECT_THAT(Desktop.TakeTexts(), ElementsAre(" Login Failed"));
    EXPECT_TRUE(Shows(Plain, TPicture::Adapter));

    LoginAll();
    EXPECT_THAT(Desktop.TakeTexts(), ElementsAre("Login Successfully"));
    EXPECT_TRUE(Shows(Plain, TPicture::AdapterLogin));
    EXPECT_TRUE(Shows(Textual, TPicture::AdapterLogin));

    Skip(30s);
    EXPECT_EQ(Logouts(Plain), 0);
    for (int round = 0; round < 12; ++round)
    {
        Wire().With([&] { Plain.SendHeartbeat(); });
        Skip(10s);
    }
    EXPECT_GT(Count(Plain, StatusPoll), 0u);
    EXPECT_EQ(Logouts(Plain), 1);
    EXPECT_EQ(Logouts(Textual), 1);
    EXPECT_TRUE(Shows(Textual, TPicture::Adapter));
    EXPECT_THAT(Desktop.TakeTexts(), ElementsAre("Logout Successfully"));
}

TEST_F(Logins, ARefusedLoginIsNeverTakenForALogout)
{
    Open();
    LoginAll();
    Desktop.TakeTexts();
    LoginAll("wrong");
    EXPECT_THAT(Desktop.TakeTexts(), ElementsAre(" Login Failed"));

    Skip(1s);
    Trigger("Logout all");
    Settle();
    EXPECT_THAT(Desktop.TakeTexts(), ElementsAre(" Logout Successfully"));
    Skip(1s);
    LoginAll("wrong");
    EXPECT_THAT(Desktop.TakeTexts(), ElementsAre(" Login Failed"));
}

TEST_F(Logins, WithoutAutoLogoutTheyAreKeptAlive)
{
    Open("autologout=0\r\nautologouttime=30\r\n");
    Select(Plain);
    Login("Login");
    ASSERT_TRUE(Form().SelectPage({}));
    Skip(5s);
    const size_t plainReads = Count(Plain, GetSys);
    const size_t textualReads = Count(Textual, GetSys);

    Skip(100s);
    EXPECT_GE(Count(Plain, GetSys), plainReads + 2);
    EXPECT_EQ(Count(Textual, GetSys), textualReads);
    EXPECT_EQ(Logouts(Plain), 0);
}

TEST_F(Logins, RebootTakesOnlySelectedDevicesThatAreLoggedIn)
{
    const Lab::TDevice& unselected = Add("unselected");
    const Lab::TDevice& loggedOut = Add("logged out");
    Open();
    LoginAll();
    Select(loggedOut);
    Trigger("Logout");
    Settle();
    Select(Plain, Qt::ControlModifier);

    for (const TAnswer answer : {TAnswer::Cancel, TAnswer::Ok})
    {
        Desktop.WillAnswer(answer);
        Trigger("Reboot");
        Settle();
    }
    const uint16_t reboot = Intp::TSessionBasicsReboot::Command;
    EXPECT_EQ(Count(Plain, reboot), 1u);
    EXPECT_EQ(Count(unselected, reboot) + Count(loggedOut, reboot), 0u);
}

TEST_F(Logins, ChoosingAnInstanceIsNoChangeButEditingAVlanGroupIs)
{
    Open();
    LoginAll();
    Desktop.TakeTexts();
    Skip(1s);
    Intp::StartSession<Intp::TSessionMSTPXstPortInfoSet>(Known(Plain), nullptr, Intp::TInstanceChoice{3});
    Settle();
    EXPECT_THAT(Desktop.TakeTexts(), IsEmpty());

    Intp::StartSession<Intp::TSessionVlanPortEdit>(
        Known(Plain), nullptr, Intp::TPropertyVlanPortEntry{.Vid = 1, .Ports = Intp::TPortMask(3), .Name = "office"});
    Settle();
    Desktop.WillAnswer(TAnswer::Cancel);
    EXPECT_FALSE(Form().close());
    EXPECT_THAT(Desktop.TakeTexts().join('|').toStdString(), StartsWith("Attention : Have not saved"));
}

TEST_F(Logins, ClosingAsksUntilChangesAreSavedToFlash)
{
    Open();
    LoginAll();
    Desktop.TakeTexts();
    Skip(1s);
    Intp::StartSession<Intp::TSessionBasicsSettingsSet>(Known(Plain), nullptr, Intp::TSystemTexts{.Name = "renamed"});
    Settle();
    EXPECT_THAT(Desktop.TakeTexts(), ElementsAre("Set Done"));
    EXPECT_THAT(NodeOf(Plain).data().toString().toStdString(),
                StartsWith(Operator::WithIsolates("{renamed} (").toStdString()));

    Desktop.WillAnswer(TAnswer::Cancel);
    EXPECT_FALSE(Form().close());
    EXPECT_THAT(Desktop.TakeTexts().join('|').toStdString(), StartsWith("Attention : Have not saved"));
    Discover();
    LoginAll();

    // A web form counts as a change once, however often the device's picture changes afterwards.
    const auto save = [&] {
        Intp::StartSession<Intp::TSessionBasicsSave>(Known(Plain), nullptr);
        Settle();
    };
    save();
    Known(Plain).SetState(Intp::dsPostDone);
    EXPECT_TRUE(Shows(Plain, TPicture::DeviceLoginOk));
    Desktop.WillAnswer(TAnswer::Cancel);
    Trigger("Exit");
    EXPECT_EQ(Closings, 0);
    save();
    Known(Plain).SetState(Intp::dsSip);
    Trigger("Clear State");
    EXPECT_TRUE(Shows(Plain, TPicture::AdapterLoginWarning));

    Desktop.TakeTexts();
    EXPECT_TRUE(Form().close());
    EXPECT_THAT(Desktop.Texts(), IsEmpty());
    EXPECT_EQ(Closings, 1);
}

TEST(Program, ASecondStartCallsTheFirstAndEnds)
{
    {
        TProgram crashed;
        crashed.Start();
        ASSERT_TRUE(crashed.AwaitWindow());
    }
    TSingleInstance first;
    bool isCalled = false;
    ASSERT_TRUE(first.Claim());
    first.OnCalled([&] { isCalled = true; });

    TProgram second;
    second.Start();
    EXPECT_EQ(second.AwaitEnd(), 0);
    EXPECT_TRUE(Operator::WaitFor([&] { return isCalled; }));
}

TEST(Program, AStartAtLogOnEndsOnlyWhenItIsSwitchedOff)
{
    TProgram program;
    std::ofstream(program.File("Setting.ini").toStdString()) << "runwinstart=0\r\n";
    program.Start({"-s"});
    EXPECT_EQ(program.AwaitEnd(), 0);

    QFile::remove(program.File("Setting.ini"));
    program.Start({"-s"});
    EXPECT_TRUE(program.AwaitWindow());
}
