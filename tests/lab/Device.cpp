#include "lab/Device.h"

#include "lab/Plant.h"

#include <algorithm>
#include <ctime>
#include <iomanip>
#include <sstream>
#include <utility>

namespace Lab
{

TDevice::TDevice(TPlant& plant, TModel model, const TMac& mac)
    : Plant(plant), Model(std::move(model)), Mac(mac), Ports(Model.PortNum)
{}

bool TDevice::IsAlive() const
{
    return !Faults.Silent && Plant.Now() >= m_UpAt;
}

uint32_t TDevice::PortMask(bool TPort::* flag) const
{
    uint32_t mask = 0;
    for (size_t index = 0; index < std::min<size_t>(Ports.size(), 32); ++index)
        mask |= uint32_t{Ports[index].*flag} << index;
    return mask;
}

std::vector<TRequest> TDevice::RequestsOf(uint16_t command) const
{
    std::vector<TRequest> found;
    for (const TRequest& request : Requests)
        if (request.Command == command)
            found.push_back(request);
    return found;
}

void TDevice::Receive(const TRequest& request)
{
    if (!IsAlive() || (Faults.LoseRequest && Faults.LoseRequest(request)))
        return;
    Station = request.From;
    if (Plant.KeepsRecords)
        Requests.push_back(request);
    if (!Faults.Ignored.contains(request.Command))
        Answer(request);
}

namespace
{

// A request is its header and as many bytes as the header declares. The text login alone declares the length of its
// text and sends its whole field, which its handler checks.
bool HasDeclaredLength(const TRequest& request)
{
    constexpr uint16_t TextLogin = 17;
    return request.Command == TextLogin || request.Length == request.Payload.size();
}

} // namespace

void TDevice::Answer(const TRequest& request)
{
    const TCommand* command = Commands().Find(request.Command);
    TCall call(*this, request, command ? command->MinReply : 4);
    try
    {
        if (const auto status = Faults.Status.find(request.Command); status != Faults.Status.end())
            call.Refuse(status->second);
        else if (const auto handler = Faults.Handlers.find(request.Command); handler != Faults.Handlers.end())
            handler->second(call);
        else if (!command || request.Status != Ok)
            call.Refuse(FormatError);
        else if (!HasDeclaredLength(request))
            call.Refuse(SizeError);
        else if (command->Access == TAccess::Login && !LoggedIn && !Model.NeedsNoLogin())
            call.Refuse(LoginRequired);
        else
            command->Handle(call);
    }
    catch (const TTooShort&)
    {
        call.Refuse(SizeError);
    }
    catch (const TTooLong&)
    {
        call.Refuse(SizeError);
    }
    catch (const TMalformed&)
    {
        call.Refuse(FormatError);
    }
}

void TDevice::Send(uint16_t command, uint16_t status, TByteView payload, TDuration delay)
{
    TWriter out;
    out.Data.reserve(12 + payload.size());
    out.U16(command).U16(status).U16(payload.size()).Mac(Mac).Bytes(payload);
    if (!IsAlive() || Plant.Chance(Faults.Loss) || (Faults.LoseReply && Faults.LoseReply(out.Data)))
        return;
    const TDatagram datagram{this, Ip, DevicePort, Station, std::move(out.Data)};
    Plant.Emit(datagram, delay + Faults.Delay);
    if (Plant.Chance(Faults.Repeat))
        Plant.Emit(datagram, delay + Faults.Delay);
}

void TDevice::SendHeartbeat()
{
    TWriter out;
    out.U16(Ports.size());
    for (const TPort& port : Ports)
        out.U8(port.Type).Flag(port.LinkUp).Flag(port.Enabled).U8(port.SpeedDuplex).Flag(port.FlowControl);
    Send(0xD00, Ok, out.Data);
}

void TDevice::SendSyslog(std::string_view message, int severity)
{
    constexpr int Local0 = 16;
    if (!IsAlive())
        return;
    const std::time_t now = std::time(nullptr);
    std::tm time{};
    gmtime_r(&now, &time);
    std::ostringstream text;
    text << '<' << Local0 * 8 + severity << '>' << std::put_time(&time, "%b %e %T ") << IpText(Ip) << ' ' << message;
    Plant.Emit({this, Ip, SyslogPort, {.Port = SyslogPort}, BytesOf(text.str())});
}

void TDevice::SetLink(int port, bool up)
{
    Ports.at(port - 1).LinkUp = up;
    SendSyslog("Port " + std::to_string(port) + " link change, Link " + (up ? "Up." : "Down."), up ? 5 : 4);
}

void TDevice::Reboot()
{
    ++Reboots;
    LoggedIn = false;
    m_UpAt = Plant.Now() + RebootTime;
    Ip = std::exchange(m_IpAtNextStart, std::nullopt).value_or(Ip);
}

void TDevice::RestoreFactorySettings(bool keepLogin, bool keepAddress)
{
    Name = Model.Name;
    Location.clear();
    Contact.clear();
    if (!keepLogin)
    {
        User = FactoryUser;
        Password = FactoryPassword;
    }
    if (!keepAddress)
    {
        // The new address holds only from the next start, so that the reboot request still arrives.
        Dhcp = false;
        m_IpAtNextStart = FactoryIp;
    }
    for (auto& [type, state] : m_States)
        if (state.Renew)
            state.Renew(*this, state.Value.get());
}

} // namespace Lab
