// The test station joined to lab devices in memory, on the stepped clock.
//
//     TMemoryLab lab;
//     auto [device, remote] = lab.Connect({.PortNum = 10});
//     remote.Location = "Hall 2";
//     EXPECT_EQ(lab.Run<TSessionBasicsSettingsGet>(device), stOk);
#pragma once

#include "lab/Plant.h"
#include "support/TestStation.h"

#include <array>
#include <deque>

// One device from both sides. The station's record lasts until it is deleted.
struct TLabPair
{
    Intp::TDevice& Device;
    Lab::TDevice& Remote;
};

class TMemoryLab : public TTestStation
{
public:
    explicit TMemoryLab(unsigned seed = 1);

    // Adds a device to the plant and makes its model known. Plant.Add alone gives one of an unknown model.
    Lab::TDevice& Add(const Lab::TModel& model = {}, const Lab::TPlace& place = {});
    // Adds a device, discovers it and logs in. Those exchanges leave no trace in Sent, Results or its Requests.
    TLabPair Connect(const Lab::TModel& model = {}, const Lab::TPlace& place = {});

    void Discover(Intp::TWizard* owner = nullptr, uint32_t address = Lab::SubnetBroadcast());
    // With the credentials that the device expects.
    Intp::TStatus LogIn(const Lab::TDevice& remote);

    // The station's record of a lab device; throws when there is none.
    static Intp::TDevice& Record(const Lab::TDevice& remote);

    // Starts a session with these constructor arguments and returns its final status, as Await does.
    template <class S, class... TArguments>
    Intp::TStatus Run(Intp::TDevice& device, TArguments&&... arguments)
    {
        return Await(Intp::StartSession<S>(device, nullptr, std::forward<TArguments>(arguments)...));
    }

    // Settles, and steps the clock for as long as the session is pending. Throws when it did not start or never ends.
    Intp::TStatus Await(const Intp::TSessionId& session);

    // Delivers the waiting replies, and those that they lead to. No time passes.
    void Settle();
    // Steps the clock; replies arrive, and timers fire, each at its own moment.
    void Advance(Intp::TDuration span);

    // The device acts on the request at once, unless the requests wait their turn, but its reply waits for Settle or
    // for the clock.
    Intp::TTicket SendPacket(uint32_t ip, Intp::TBytes datagram, std::string_view name, Intp::TAsker asker) override;

    // Makes requests leave one at a time, this far apart on the clock, the operator's ahead of the station's own, as
    // the program's sender does at its pace. Zero sends each at once.
    void SpaceRequests(Intp::TDuration gap);
    // How many requests wait for their turn.
    size_t Backlog() const;

    Lab::TPlant Plant;
    Lab::TPeer Station{.Ip = Lab::StationIp(), .Mac = {0x02, 0x4C, 0x53, 0, 0, 1}};

private:
    struct TQueued
    {
        uint32_t Ip = 0;
        TByteVector Datagram;
        Intp::TTicket Ticket = 0;
    };

    bool HasLeft(Intp::TTicket ticket) const override;
    void SendNext();
    void FollowClock();
    void SchedulePump();

    const Intp::TDuration m_Start = Intp::Timers().Now();
    std::deque<Lab::TDatagram> m_Replies;
    Intp::TTimer m_Pump{[this] { Settle(); }};

    Intp::TDuration m_Gap{};
    std::array<std::deque<TQueued>, Intp::Lanes> m_Queue; // the operator's first
    std::array<uint64_t, Intp::Lanes> m_Queued{};
    std::array<uint64_t, Intp::Lanes> m_Left{};
    Intp::TTimer m_Sender{[this] { SendNext(); }};
};
