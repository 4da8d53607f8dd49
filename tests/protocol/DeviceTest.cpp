#include "protocol/Dispatcher.h"
#include "protocol/sessions/Probes.h"
#include "support/TestStation.h"

#include <gmock/gmock.h>

using namespace Intp;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

class Registry : public testing::Test, protected TDeviceCallback
{
protected:
    Registry() { SetDeviceCallback(this); }

    void OnDeviceCreated(TDevice& device) override { Note("created", device); }
    void OnDeviceDeleted(TDevice& device) override { Note("deleted", device); }
    void OnStateChanged(TDevice&, int bits) override { Events.push_back("state " + std::to_string(bits)); }
    void OnIpChanged(TDevice& device) override { Events.push_back("ip " + std::to_string(device.GetIp())); }

    void Note(const std::string& what, const TDevice& device)
    {
        const char* const place = GetDevice(device.GetMac()) ? " listed" : " unlisted";
        Events.push_back(what + " " + std::to_string(device.GetMac().Number()) + place);
    }

    static TMacAddr Mac(uint8_t last) { return TMacAddr({0, 0, 0, 0, 0, last}); }

    std::vector<std::string> Events;
    TTestStation Station;
};

// A registry as full as it gets, of replies from made-up addresses.
class Capacity : public testing::Test, private TRefusalCallback
{
protected:
    Capacity() { SetRefusalCallback(this); }
    ~Capacity() override { SetRefusalCallback(nullptr); }

    static TMacAddr Made(size_t number)
    {
        return TMacAddr({2, 0x66, 0, uint8_t(number >> 16), uint8_t(number >> 8), uint8_t(number)});
    }

    static bool Send(TCommand command, size_t number, uint32_t modelKey = 0)
    {
        TWriter out;
        TPacketHeader{.Command = command, .Length = 8, .Mac = Made(number)}.Encode(out);
        out.U32(modelKey);
        out.Zeros(4);
        return DispatchPacket(9, out.Data());
    }

    // A reply to a probe that nobody sent: its device is never listed.
    static void Unasked(size_t number) { Send(TSessionIntpPing2::Command, number); }
    void Find(size_t number) { Send(0, number, ModelKey); }
    // As the main window keeps each device that it lists.
    void Listed(size_t number)
    {
        Find(number);
        if (TDevice* device = GetDevice(Made(number)))
            device->Keep();
    }

    void OnDeviceRefused(TMacAddr mac, TAdmission) override { Events.push_back("refused " + mac.ToString()); }
    void OnRoomForDevices() override { Events.push_back("room"); }

    TTestStation Station;
    const uint32_t ModelKey = TDeviceType::At(TDeviceType::Register({.Name = "Switch"}, {"switch"})).PidList.front();
    std::vector<std::string> Events;
    const TDeletionWatch Deletions{[this](TMacAddr mac) { Events.push_back("deleted " + mac.ToString()); }};
};

struct TFirstKind : TRecord<0x206>
{
    int Value = 0;
};

struct TSecondKind : TRecord<0x206>
{
};

} // namespace

TEST_F(Registry, CreatesAndDeletesInOrder)
{
    EXPECT_FALSE(GetDevice(TMacAddr(), true));
    EXPECT_FALSE(GetDevice(TMacAddr::Broadcast(), true));
    GetDevice(Mac(2), true);
    GetDevice(Mac(1), true);
    const TDeletionWatch watch([&](TMacAddr mac) { Events.push_back("watch " + std::to_string(mac.Number())); });
    DeleteDevice(Mac(9));
    DeleteAllDevices();
    EXPECT_THAT(Events, ElementsAre("created 2 listed", "created 1 listed", "deleted 1 unlisted", "watch 1",
                                    "deleted 2 unlisted", "watch 2"));
}

TEST_F(Registry, FindsTheSmallestMacThatHoldsAnAddressNow)
{
    for (const uint8_t last : {3, 1, 2})
        GetDevice(Mac(last), true)->SetIp(7);
    EXPECT_EQ(FindDeviceByIp(7), GetDevice(Mac(1)));
    GetDevice(Mac(1))->SetIp(8);
    DeleteDevice(Mac(2));
    EXPECT_EQ(FindDeviceByIp(7), GetDevice(Mac(3)));
    EXPECT_EQ(FindDeviceByIp(6), nullptr);
}

TEST_F(Registry, TellsOnlyOfRealChangesAndAppliesAPendingAddressOnce)
{
    TDevice& device = Station.AddDevice();
    device.SetState(0x1);
    Events.clear();
    device.ApplyNewIp();
    device.SetState(0x1);
    device.SetNewIp(5);
    EXPECT_THAT(Events, IsEmpty());

    device.SetState(0x9);
    device.ClearState(0x38);
    device.ApplyNewIp();
    device.SetIp(6);
    device.ApplyNewIp();
    EXPECT_THAT(Events, ElementsAre("state 8", "state 8", "ip 5", "ip 6"));
}

TEST_F(Registry, ALoginNeedsAUserNameAndAlwaysDropsTheWebLogin)
{
    TDevice& device = Station.AddDevice();
    device.SetCredentials({"", "secret"});
    device.SetLogin(true);
    EXPECT_FALSE(device.IsLogin());
    EXPECT_EQ(device.GetPassword(), "");

    device.SetCredentials({"admin", "secret"});
    device.SetWebLogin();
    device.SetLogin(true);
    EXPECT_TRUE(device.IsLogin());
    EXPECT_FALSE(device.IsWebLogin());
    EXPECT_TRUE(Station.AddDevice({.Type = 0x93}).IsLogin());
}

TEST_F(Registry, AModelKeyBelongsToTheFirstTypeThatClaimsIt)
{
    // The MD5 digest of "abc" begins 90 01 50 98.
    const int first = TDeviceType::Register({.Name = "First"}, {"abc", "abc"});
    const int second = TDeviceType::Register({.Name = "Second"}, {"abc"});
    EXPECT_EQ(TDeviceType::IndexOfId(0x98500190), first);
    EXPECT_EQ(TDeviceType::At(first).GetId(), 0x90015098u);
    EXPECT_EQ(TDeviceType::At(second).GetId(), 0u);
    EXPECT_FALSE(TDeviceType::AddId(0, "new") || TDeviceType::AddId(second + 1, "new"));
}

TEST_F(Registry, TheOtherRecordOfACommandReadsAsEmpty)
{
    TDevice& device = Station.AddDevice();
    device.EditProperty<TFirstKind>() = {{true}, 5};
    EXPECT_FALSE(device.GetProperty<TSecondKind>().Valid);
    EXPECT_EQ(device.GetProperty<TFirstKind>().Value, 5);
    device.EditProperty<TSecondKind>().Valid = true;
    EXPECT_FALSE(device.GetProperty<TFirstKind>().Valid);
}

TEST_F(Capacity, AFindWithAKnownModelTakesThePlaceOfTheEntryIdleLongestThatNobodySeesOrHolds)
{
    for (size_t number = 0; number < MaxDevices; ++number)
        Unasked(number);
    ASSERT_EQ(RegisteredDeviceCount(), MaxDevices);
    const TSessionId asked = StartSession<TSessionIntpPing2>(*GetDevice(Made(0)), nullptr, TDuration(1000));
    Listed(1);
    Unasked(MaxDevices);
    Send(0, MaxDevices, ModelKey + 1); // a model that nobody knows
    EXPECT_FALSE(GetDevice(Made(MaxDevices), true));
    EXPECT_THAT(Events, IsEmpty());

    Listed(MaxDevices + 1);
    EndSession(asked);
    Listed(MaxDevices + 2);
    EXPECT_THAT(Events, ElementsAre("deleted " + Made(2).ToString(), "deleted " + Made(3).ToString()));
    EXPECT_EQ(RegisteredDeviceCount(), MaxDevices);
    for (const size_t listed : {size_t(1), MaxDevices + 1, MaxDevices + 2})
    {
        ASSERT_TRUE(GetDevice(Made(listed))) << listed;
        EXPECT_NE(GetDevice(Made(listed))->GetTypeIndex(), TDeviceType::Unknown) << listed;
    }
    EXPECT_TRUE(GetDevice(Made(0)));

    // One that answered a Find but that nobody lists, as when the discovery filter leaves its address out, takes a
    // place and gives it up again in its turn.
    Events.clear();
    for (size_t number = 4; number < MaxDevices; ++number)
        Find(MaxDevices + number);
    EXPECT_EQ(Events.size(), MaxDevices - 4);
    Events.clear();
    Listed(3 * MaxDevices);
    EXPECT_THAT(Events, ElementsAre("deleted " + Made(0).ToString()));
    Listed(3 * MaxDevices + 1);
    EXPECT_THAT(Events, ElementsAre("deleted " + Made(0).ToString(), "deleted " + Made(MaxDevices + 4).ToString()));
    EXPECT_EQ(RegisteredDeviceCount(), MaxDevices);
}

TEST_F(Capacity, ARegistryFullOfKeptDevicesRefusesTheNextUntilADeleteMakesRoom)
{
    for (size_t number = 0; number < MaxDevices; ++number)
        Listed(number);
    Find(MaxDevices);
    EXPECT_FALSE(AdmitDevice(Made(MaxDevices + 1), TAdmission::Answered));
    EXPECT_THAT(Events,
                ElementsAre("refused " + Made(MaxDevices).ToString(), "refused " + Made(MaxDevices + 1).ToString()));

    Events.clear();
    DeleteDevice(Made(5));
    Listed(MaxDevices);
    DeleteDevice(Made(6));
    DeleteDevice(Made(7));
    EXPECT_THAT(Events, ElementsAre("deleted " + Made(5).ToString(), "room", "deleted " + Made(6).ToString(), "room",
                                    "deleted " + Made(7).ToString()));
}

// A session outlives the delete of its device, and another reply from that MAC registers the device again before the
// session ends: until then, the new entry is busy like the old one and must not give way under it.
TEST_F(Capacity, ADeviceCreatedAgainWhileASessionForItsMacWaitsGivesWayOnlyOnceItEnds)
{
    Unasked(0);
    const TSessionId asked = StartSession<TSessionIntpPing3>(*GetDevice(Made(0)), nullptr, TDuration(1000));
    for (size_t number = 1; number < MaxDevices; ++number)
        Listed(number);
    DeleteDevice(Made(0));
    Unasked(0);
    ASSERT_TRUE(GetDevice(Made(0)));
    Events.clear();

    Listed(MaxDevices);
    EXPECT_THAT(Events, ElementsAre("refused " + Made(MaxDevices).ToString()));
    EndSession(asked);
    Listed(MaxDevices);
    EXPECT_THAT(Events, ElementsAre("refused " + Made(MaxDevices).ToString(), "deleted " + Made(0).ToString()));
    EXPECT_TRUE(GetDevice(Made(MaxDevices)));
}
