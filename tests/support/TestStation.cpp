#include "support/TestStation.h"

#include "protocol/Dispatcher.h"

using namespace Intp;

namespace
{

uint8_t High(size_t value)
{
    return static_cast<uint8_t>(value >> 8);
}

uint8_t Low(size_t value)
{
    return static_cast<uint8_t>(value);
}

} // namespace

TTestStation::TTestStation()
{
    TDeviceType::RegisterDefault();
    SetSessionCallback(this);
}

TTestStation::~TTestStation()
{
    SetSessionCallback(nullptr);
    SetDeviceCallback(nullptr);
    DeleteAllDevices();
}

TDevice& TTestStation::AddDevice(TDeviceType model)
{
    ++m_DeviceCount;
    TDevice& device = *GetDevice(TMacAddr({2, 0, 0, 0, High(m_DeviceCount), Low(m_DeviceCount)}), true);
    device.SetTypeIndex(TDeviceType::Register(std::move(model), {}));
    device.SetIp(0x0A000000 + m_DeviceCount);
    return device;
}

bool TTestStation::Reply(const TDevice& device, TCommand command, const TByteVector& payload, TStatus status)
{
    const TByteVector head{High(command), Low(command),         High(status),
                           Low(status),   High(payload.size()), Low(payload.size())};
    const auto mac = device.GetMac().Octets();
    return DispatchPacket(device.GetIp(), head + TByteVector(mac.begin(), mac.end()) + payload);
}

TTicket TTestStation::SendPacket(uint32_t ip, TBytes datagram, std::string_view name, TAsker asker)
{
    Sent.push_back({ip, {datagram.begin(), datagram.end()}, std::string(name), asker});
    if (OnSend)
        OnSend(Sent.back());
    return 0;
}

void TTestStation::ReportResult(const TResult& result)
{
    Results.push_back(result);
    if (OnReport)
        OnReport(result);
    if (result.Owner)
        result.Owner->OnResult(result);
}

std::vector<TStatus> TTestStation::Statuses() const
{
    std::vector<TStatus> statuses;
    for (const TResult& result : Results)
        statuses.push_back(result.Status);
    return statuses;
}
