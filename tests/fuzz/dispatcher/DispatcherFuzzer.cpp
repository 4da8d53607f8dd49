// Feeds the dispatcher while a session of every command is pending, and while the device's model changes between 8 and
// 28 ports. Random bytes would rarely pass the length checks, so most replies are a lab device's, damaged by the input.
#include "EverySession.h"
#include "lab/Plant.h"
#include "lab/commands/Trunks.h"
#include "protocol/Dispatcher.h"
#include "protocol/sessions/Discovery.h"
#include "protocol/sessions/Heartbeat.h"
#include "support/TestStation.h"

#include <fstream>
#include <iostream>

#include <unistd.h>

using namespace Intp;
using namespace std::chrono_literals;

namespace
{

void Require(bool condition, const char* what, int number)
{
    if (condition)
        return;
    std::cerr << what << " 0x" << std::hex << number << '\n';
    std::abort();
}

// False once the input has run out.
bool OneIn(int chances, TReader& in)
{
    return in.U8() % chances == 1;
}

// The files of the transfers, for as long as the process lives.
struct TFolder
{
    TFolder()
    {
        std::filesystem::create_directory(Path);
        std::ofstream(Path / "upload") << std::string(1300, 'u');
    }

    ~TFolder() { std::filesystem::remove_all(Path); }

    const std::filesystem::path Path =
        std::filesystem::temp_directory_path() / ("dispatcher-fuzzer-" + std::to_string(getpid()));
};

// A model from both sides, and how a device of it answers each command.
struct TSample
{
    TSample(int portCount, const TStarters& starters);

    Lab::TModel Model;
    std::map<TCommand, TByteVector> Replies;
};

TSample::TSample(int portCount, const TStarters& starters) : Model{.PortNum = portCount}
{
    for (TCommand command = 0; command <= TSessionHeartbeatGet::Command; ++command)
    {
        const bool isUnasked = command == TSessionIntpFind::Command || command == TSessionHeartbeatGet::Command;
        if (!isUnasked && !starters.contains(command))
        {
            Require(!Lab::Commands().Find(command), "no session for command", command);
            continue;
        }

        TByteVector& reply = Replies[command];
        Lab::TPlant plant;
        plant.Output = [&](const Lab::TDatagram& sent) {
            if (reply.empty() && sent.SourcePort == Lab::DevicePort)
                reply.assign(sent.Bytes.begin() + TPacketHeader::Size, sent.Bytes.end());
        };
        Lab::TDevice& remote = plant.Add(Model);
        remote.LoggedIn = true;
        remote.State<Lab::TTrunkState>().Extended = portCount > 8;
        if (command == TSessionHeartbeatGet::Command)
            remote.SendHeartbeat();
        else
            remote.Receive({.Command = command, .Length = PlainRequestSize, .Payload = Zeros(PlainRequestSize)});
    }
}

class TRun
{
public:
    TRun(const TStarters& starters, const std::array<TSample, 2>& samples, int typeWord);

    void Step(TReader& in);

private:
    void KeepPending(TCommand command);
    void ReplyToSeveral(TReader& in);
    void Reply(TCommand command, TByteVector payload, TReader damage);

    const TStarters& m_Starters;
    const std::array<TSample, 2>& m_Samples;
    TTestStation m_Station;
    TDevice& m_Device = m_Station.AddDevice();
    std::vector<int> m_Types;
    size_t m_Current = 0; // of the samples and of their types
};

TRun::TRun(const TStarters& starters, const std::array<TSample, 2>& samples, int typeWord)
    : m_Starters(starters), m_Samples(samples)
{
    for (const auto& [model, replies] : samples)
        m_Types.push_back(TDeviceType::Register({model.Name, model.PortNum, model.TrunkGroupNum, model.TrunkMemberNum,
                                                 model.SmtpRecipientNum, model.SecureIpNum, model.SnmpCommunityNum,
                                                 model.TagVidNum, typeWord},
                                                {model.Id}));
    m_Device.SetTypeIndex(m_Types[0]);
    for (const auto& [command, variants] : starters)
        for (const auto& start : variants)
            Require(start(m_Device), "no start of command", command);
}

void TRun::Step(TReader& in)
{
    switch (in.U8() % 12)
    {
    case 0:
    case 1:
        m_Current = 1 - m_Current;
        m_Device.SetTypeIndex(m_Types[m_Current]);
        break;
    case 2:
        Timers().Advance(3s);
        break;
    case 3:
        DispatchPacket(m_Device.GetIp(), in.Bytes(in.U8() % 32));
        break;
    default:
        ReplyToSeveral(in);
    }
}

void TRun::KeepPending(TCommand command)
{
    if (const auto variants = m_Starters.find(command);
        variants != m_Starters.end() && !FindSession(m_Device.GetMac(), command))
        for (const auto& start : variants->second)
            start(m_Device);
}

// Starting all sessions is what an input costs most, so each damage is tried on a whole run of commands.
void TRun::ReplyToSeveral(TReader& in)
{
    const auto& replies = m_Samples[OneIn(8, in) ? 1 - m_Current : m_Current].Replies;
    auto next = std::next(replies.begin(), in.U8() % replies.size());
    const int count = 128 >> in.U8() % 8;
    const TReader damage = in.Take(16);
    for (int done = 0; done < count; ++done)
    {
        Reply(next->first, next->second, damage);
        if (++next == replies.end())
            next = replies.begin();
    }
}

void TRun::Reply(TCommand command, TByteVector payload, TReader damage)
{
    const TStatus status = OneIn(8, damage) ? damage.U8() % 5 : stOk;
    if (OneIn(4, damage))
        payload.resize(damage.U16() % MaxDatagramSize);
    // Transfers, chains and pages take several replies in a row.
    const int times = 1 + damage.U8() % 3;
    for (int bytes = damage.U8() % 3; bytes > 0 && !payload.empty(); --bytes)
    {
        uint8_t& byte = payload[damage.U16() % payload.size()];
        byte = OneIn(2, damage) ? damage.U8() % 8 : damage.U8();
    }

    for (int sent = 0; sent < times; ++sent)
    {
        KeepPending(command);
        m_Station.Reply(m_Device, command, payload, status);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const TFolder folder;
    static const TStarters starters = EverySession(folder.Path / "upload", folder.Path / "backup");
    static const std::array samples{TSample(8, starters), TSample(28, starters)};

    TReader in({data, size});
    TRun run(starters, samples, in.U8());
    while (in.Left() > 0)
        run.Step(in);

    Timers().Advance(2h);
    Require(PendingSessionCount() == 0, "sessions that never end:", static_cast<int>(PendingSessionCount()));
    return 0;
}
