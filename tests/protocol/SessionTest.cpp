// The engine and the standard kinds of command, on commands made up for the purpose.
#include "protocol/Dispatcher.h"
#include "protocol/SessionKinds.h"
#include "support/TestStation.h"

#include <gmock/gmock.h>

using namespace Intp;
using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

struct TDigit
{
    int Value = 0;

    TStatus Decode(TReader& in)
    {
        Value = in.U8();
        return Value < 10 ? stOk : stOutOfRange;
    }

    void Encode(TWriter& out) const { out.U8(Value); }
};

struct TPropertyDigit : TRecord<0xE00>, TDigit
{
};

struct TPropertyDigits : TRecord<0xE02>
{
    std::vector<TDigit> Entries;
};

using TDigitGet = TGet<TPropertyDigit, "DigitGet", 2>;
using TDigitSet = TChange<0xE01, "DigitSet", TTableRequest<TDigit>, TDigitGet>;
using TDigitsGet = TListGet<TPropertyDigits, "DigitsGet", {.EntrySize = 1, .PageSize = 3}>;

class Session : public testing::Test
{
protected:
    std::vector<TStatus> Statuses() const { return Station.Statuses(); }

    std::string Digits() const
    {
        const auto& record = Device.GetProperty<TPropertyDigits>();
        std::string text = record.Valid ? "valid " : "invalid ";
        for (const TDigit& digit : record.Entries)
            text += std::to_string(digit.Value);
        return text;
    }

    void Page(const char* digits, TStatus status = stOk)
    {
        Station.Reply(Device, 0xE02, Hex("ffffffff") + Hex(digits), status);
    }

    TTestStation Station;
    TDevice& Device = Station.AddDevice({.PortNum = 2});
    TRecordingOwner Owner;
};

} // namespace

TEST_F(Session, AnyDatagramWithAHeaderRegistersItsDevice)
{
    const TMacAddr mac({0, 0x11, 0x22, 0x33, 0x44, 0x55});
    EXPECT_FALSE(DispatchPacket(9, Hex("0104 0000 0000 0011223344")));
    EXPECT_FALSE(DispatchPacket(9, Hex("0104 0000 0000 ffffffffffff")));
    EXPECT_EQ(FindDeviceByIp(9), nullptr);
    EXPECT_FALSE(DispatchPacket(9, Hex("0104 0000 0000 001122334455")));
    EXPECT_EQ(FindDeviceByIp(9)->GetMac(), mac);
}

TEST_F(Session, TheOldestSessionTakesAReplyWhateverItsLengthFieldSays)
{
    const TSessionId older = StartSession<TDigitGet>(Device, &Owner);
    const TSessionId younger = StartSession<TDigitGet>(Device, &Owner);
    EXPECT_EQ(Station.Sent.at(0).Datagram, Hex("0e00 0000 0004 020000000001 | 00000000"));
    EXPECT_EQ(Station.Sent.at(0).Ip, 0x0A000001u);

    EXPECT_FALSE(Station.Reply(Station.AddDevice(), 0xE00, Hex("0700")));
    EXPECT_TRUE(DispatchPacket(1, Hex("0e00 0000 ffff 020000000001 | 0700")));
    Timers().Advance(59'999ms);
    ASSERT_THAT(Statuses(), ElementsAre(stOk));
    Timers().Advance(5min);
    ASSERT_THAT(Statuses(), ElementsAre(stOk, stTimeout));
    EXPECT_EQ(Owner.Results.at(0).Session, older);
    EXPECT_EQ(Owner.Results.at(1).Session, younger);
    EXPECT_EQ(Device.GetProperty<TPropertyDigit>().Value, 7);
}

TEST_F(Session, WhatEachKindOfReplyLeavesBehind)
{
    const struct
    {
        const char* Payload;
        TStatus Status, Reported;
        bool Valid, LoggedIn;
    } cases[] = {
        {"01", stOk, stSizeError, true, true},
        {"01", stLoginRequired, stSizeError, true, true},
        {"0a00", stOk, stOutOfRange, false, true},
        {"0100", 5, 5, false, true},
        {"0100", stLoginRequired, stLoggedOut, true, false},
    };
    for (const auto& each : cases)
    {
        Device.SetCredentials({"admin", "secret"});
        Device.SetLogin(true);
        Station.Read<TDigitGet>(Device, Hex("0100"));
        QueryDevice<TDigitGet>(&Device);
        Station.Reply(Device, 0xE00, Hex(each.Payload), each.Status);
        EXPECT_EQ(Statuses().back(), each.Reported);
        EXPECT_EQ(Device.GetProperty<TPropertyDigit>().Valid, each.Valid) << each.Reported;
        EXPECT_EQ(Device.IsLogin(), each.LoggedIn) << each.Reported;
    }
    QueryDevice<TDigitGet>(&Device);
    Station.Reply(Device, 0xE00, Hex("0100"), stLoginRequired);
    EXPECT_EQ(Statuses().back(), stLoginRequired);
}

TEST_F(Session, AReportThatLingersIsStillTheOnlyOne)
{
    Station.OnReport = [this](const TResult&) {
        Timers().Advance(5min);
        EXPECT_FALSE(Station.Reply(Device, 0xE00, Hex("0100")));
    };
    Station.Read<TDigitGet>(Device, Hex("0100"));
    QueryDevice<TDigitGet>(&Device);
    Timers().Advance(1min);
    EXPECT_THAT(Statuses(), ElementsAre(stOk, stTimeout));
}

TEST_F(Session, OwnersAndDevicesMayGoWhileSessionsArePending)
{
    const TMacAddr mac = Device.GetMac();
    EndSession(StartSession<TDigitGet>(Device, &Owner));
    QueryDevice<TDigitGet>(&Device, std::make_unique<TRecordingOwner>().get());
    QueryDevice<TDigitsGet>(&Device, &Owner);
    Page("010203");
    DeleteDevice(mac);
    Timers().Advance(5min);

    ASSERT_EQ(Owner.Results.size(), 1u);
    EXPECT_EQ(Owner.Results[0].Status, stTimeout);
    EXPECT_EQ(Owner.Results[0].Mac, mac);
    EXPECT_EQ(GetDevice(mac), nullptr);
    EXPECT_THAT(Station.Results, IsEmpty());
    EXPECT_EQ(PendingSessionCount(), 0u);
}

TEST_F(Session, AChangeReadsAgainBeforeItReportsEvenAfterAnError)
{
    EXPECT_EQ(Station.Request<TDigitSet>(Device, {{{4}, {5}}}), Hex("04 05"));
    std::string lastSent;
    Station.OnReport = [&](const TResult&) { lastSent = Station.Sent.back().Name; };
    Station.Reply(Device, 0xE01, Zeros(4), stFormatError);
    EXPECT_THAT(Statuses(), ElementsAre(stFormatError));
    EXPECT_EQ(lastSent, "DigitGet");
}

// The read after a change, and a chained read, go with the request that they follow: an operator's change is read
// back ahead of the station's polls, while what hears of the results starts the station's own.
TEST_F(Session, WhatASessionSendsOnAReplyIsAskedForByWhoeverAskedForTheSession)
{
    struct TFollower : TWizard
    {
        void OnResult(const TResult& result) override
        {
            if (result.Command == 0xE01)
                QueryDevice<TDigitsGet>(result.Device());
        }
    } follower;
    for (const TAsker asker : {TAsker::Operator, TAsker::Station})
    {
        Station.Sent.clear();
        {
            const TAskedBy press(asker);
            StartSession<TDigitSet>(Device, &follower, TDigitSet::TRequest{{{4}, {5}}});
        }
        Station.Reply(Device, 0xE01, Zeros(4));
        std::vector<std::pair<std::string, TAsker>> sent;
        for (const TSentPacket& packet : Station.Sent)
            sent.emplace_back(packet.Name, packet.Asker);
        EXPECT_THAT(sent, ElementsAre(std::pair{"DigitSet", asker}, std::pair{"DigitGet", asker},
                                      std::pair{"DigitsGet", TAsker::Station}));
        EndSession(FindSession(Device.GetMac(), 0xE00)->GetId());
        EndSession(FindSession(Device.GetMac(), 0xE02)->GetId());
    }
}

// A press that opens a dialog waits in the dialog's loop, where timers fire and replies come: what they start, such as
// a poll or a discovery's follow-up read, is the station's own, while the press's own requests stay the operator's.
TEST_F(Session, TimersAndRepliesInsideAPressStartTheStationsOwn)
{
    TTimer poll{[this] { QueryDevice<TDigitGet>(&Device); }};
    struct TFollower : TWizard
    {
        void OnResult(const TResult& result) override { QueryDevice<TDigitsGet>(result.Device()); }
    } follower;
    poll.StartOnce(1s);
    {
        const TAskedBy press(TAsker::Operator);
        QueryDevice<TDigitGet>(&Device, &follower);
        Station.Reply(Device, 0xE00, Hex("0100"));
        Timers().Advance(1s);
        QueryDevice<TDigitsGet>(&Device);
    }
    std::vector<std::pair<std::string, TAsker>> sent;
    for (const TSentPacket& packet : Station.Sent)
        sent.emplace_back(packet.Name, packet.Asker);
    EXPECT_THAT(sent, ElementsAre(std::pair{"DigitGet", TAsker::Operator}, std::pair{"DigitsGet", TAsker::Station},
                                  std::pair{"DigitGet", TAsker::Station}, std::pair{"DigitsGet", TAsker::Operator}));
}

TEST_F(Session, ARequestThatDoesNotFitIsNotSent)
{
    struct TSelection : TDeviceSelection
    {
        TDeviceList GetSelectedDevices() const override { return Devices; }
        TDeviceList Devices;
    } selection;
    selection.Devices = {&Station.AddDevice({.PortNum = 1461}), &Device, &Station.AddDevice({.PortNum = 0})};
    SetDeviceSelection(&selection);
    EXPECT_EQ(ApplySelected<TDigitSet>({}), 0);
    EXPECT_EQ(ApplySelected<TDigitSet>({std::vector<TDigit>(1461)}), 0); // one byte more than a frame holds
    EXPECT_EQ(ApplySelected<TDigitSet>({std::vector<TDigit>(2)}), 1);
    SetDeviceSelection(nullptr);
    EXPECT_EQ(Station.Sent.size(), 1u);
    EXPECT_EQ(PendingSessionCount(), 1u);
}

TEST_F(Session, OverlappingReadsOfAListEachCollectTheirOwnPages)
{
    QueryDevice<TDigitsGet>(&Device);
    Page("010203");
    QueryDevice<TDigitsGet>(&Device);
    Timers().Advance(50s);
    Page("040506");
    Page("");
    EXPECT_EQ(Digits(), "valid 123456");
    Page("010203");
    Timers().Advance(50s); // each page begins a full interval
    Page("07");
    EXPECT_EQ(Digits(), "valid 1237");
    EXPECT_THAT(Statuses(), ElementsAre(stOk, stOk));
}

TEST_F(Session, AListThatFailsIsNotValid)
{
    const std::pair<std::function<void()>, const char*> endings[] = {
        {[&] { Page("040a"); }, "invalid "},
        {[&] { Page("04", 9); }, "invalid "},
        {[&] { Timers().Advance(1min); }, "invalid 123"},
        {[&] {
             for (int page = 0; page < 101; ++page)
                 Station.Reply(Device, 0xE02, Zeros(1004));
         },
         "invalid "},
    };
    for (const auto& [end, expected] : endings)
    {
        QueryDevice<TDigitsGet>(&Device);
        Page("010203");
        end();
        EXPECT_EQ(Digits(), expected);
    }
    EXPECT_THAT(Statuses(), ElementsAre(stOutOfRange, 9, stTimeout, stBadReply));
}
