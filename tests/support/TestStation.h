// Stands where the main window would: records what the protocol layer sends and reports, on the stepped clock.
#pragma once

#include "protocol/Requests.h"
#include "protocol/SessionTimers.h"
#include "support/Hex.h"

#include <ostream>

struct TSentPacket
{
    uint32_t Ip = 0;
    TByteVector Datagram;
    std::string Name;
    Intp::TAsker Asker = Intp::TAsker::Station;

    int Command() const { return Datagram.at(0) << 8 | Datagram.at(1); }
    TByteVector Payload() const { return {Datagram.begin() + 12, Datagram.end()}; }
};

// The layer is empty when a station is made, and again when it goes.
class TTestStation : public Intp::TSessionTimers
{
public:
    TTestStation();
    ~TTestStation() override;

    // A device of a model of its own. The first has the addresses 02:00:00:00:00:01 and 10.0.0.1.
    Intp::TDevice& AddDevice(Intp::TDeviceType model = {.Name = "Switch", .PortNum = 8});

    // Dispatches a reply from the device's address; false when nobody waited for it.
    bool Reply(const Intp::TDevice& device, Intp::TCommand command, const TByteVector& payload,
               Intp::TStatus status = Intp::stOk);

    // Starts a Get, answers it and returns the status that was reported.
    template <class S>
    Intp::TStatus Read(Intp::TDevice& device, const TByteVector& payload)
    {
        Intp::QueryDevice<S>(&device);
        Reply(device, S::Command, payload);
        return Results.at(Results.size() - 1).Status;
    }

    // Starts a change and returns the payload that it sent; nothing when it did not start.
    template <class S>
    std::optional<TByteVector> Request(Intp::TDevice& device, const typename S::TRequest& request)
    {
        if (!Intp::StartSession<S>(device, nullptr, request))
            return std::nullopt;
        return Sent.back().Payload();
    }

    Intp::TTicket SendPacket(uint32_t ip, Intp::TBytes datagram, std::string_view name, Intp::TAsker asker) override;
    void ReportResult(const Intp::TResult& result) override;
    int RequestsPerMillisecond() const override { return Pace; }

    // The status of each result reported, in order.
    std::vector<Intp::TStatus> Statuses() const;

    int Pace = 1;

    std::vector<TSentPacket> Sent;
    std::vector<Intp::TResult> Results;
    std::function<void(const TSentPacket&)> OnSend;
    std::function<void(const Intp::TResult&)> OnReport; // before the owner hears

private:
    int m_DeviceCount = 0;
};

// An owner that keeps what it hears.
struct TRecordingOwner : Intp::TWizard
{
    void OnResult(const Intp::TResult& result) override { Results.push_back(result); }

    std::vector<Intp::TResult> Results;
};

namespace Intp
{

inline void PrintTo(TMacAddr mac, std::ostream* out)
{
    *out << mac.ToString();
}

inline void PrintTo(TAsker asker, std::ostream* out)
{
    *out << (asker == TAsker::Operator ? "the operator's" : asker == TAsker::Upkeep ? "the upkeep's" : "the station's");
}

inline void PrintTo(TPortMask ports, std::ostream* out)
{
    *out << "ports 0x" << std::hex << ports.Bits();
}

} // namespace Intp
