#include "lab/commands/Warnings.h"

#include "lab/commands/Lists.h"
#include "lab/commands/Ports.h"

namespace Lab
{

TWarningState::TWarningState(TDevice& device)
    : FaultPorts(ExistingPorts(device, 0x05)),
      Recipients(Samples<std::string>(device.Model.SmtpRecipientNum, {"shift@plant.example", "network@plant.example"})),
      SyslogEvents{0x0D, ExistingPorts(device, 0x03), ExistingPorts(device, 0x07)},
      SmtpEvents{0x01, 0, ExistingPorts(device, 0x01)}
{}

namespace
{

using TState = TWarningState;

void GetFaults(TDevice& device, TWriter& out)
{
    out.U32(device.State<TState>().FaultPowers).U32(device.State<TState>().FaultPorts);
}

void SetFaults(TDevice& device, TReader& in)
{
    device.State<TState>().FaultPowers = in.U32();
    device.State<TState>().FaultPorts = in.U32();
}

void GetSyslog(TDevice& device, TWriter& out)
{
    out.U8(device.State<TState>().SyslogMode).U32(device.State<TState>().SyslogServer);
}

void SetSyslog(TDevice& device, TReader& in)
{
    device.State<TState>().SyslogMode = in.U8();
    device.State<TState>().SyslogServer = in.U32();
}

void GetSmtp(TDevice& device, TWriter& out)
{
    const TState& state = device.State<TState>();
    out.Flag(state.Smtp).U32(state.SmtpServer).Text(state.Sender, 64).Text(state.Subject, 64).Text(state.Account, 64);
    for (const std::string& recipient : state.Recipients)
        out.Text(recipient, 64);
}

void SetSmtp(TDevice& device, TReader& in)
{
    TState& state = device.State<TState>();
    state.Smtp = in.Flag();
    state.SmtpServer = in.U32();
    for (std::string* text : {&state.Sender, &state.Subject, &state.Account})
        *text = in.Text(64);
    state.Password = in.Text(32);
    for (std::string& recipient : state.Recipients)
        recipient = in.Text(64);
}

void GetEvents(TDevice& device, TWriter& out)
{
    for (const TEventMasks& masks : {device.State<TState>().SyslogEvents, device.State<TState>().SmtpEvents})
        out.U32(masks.System).U32(masks.LinkUp).U32(masks.LinkDown);
}

void SetEvents(TDevice& device, TReader& in)
{
    for (TEventMasks* masks : {&device.State<TState>().SyslogEvents, &device.State<TState>().SmtpEvents})
        *masks = {in.U32(), in.U32(), in.U32()};
}

const TFamily Warnings([](TCommandTable& table) {
    table.Get(0x900, 8, GetFaults);
    table.Set(0x901, SetFaults);
    table.Get(0x902, 5, GetSyslog);
    table.Set(0x903, SetSyslog);
    table.Get(0x904, 197, GetSmtp);
    table.Set(0x905, SetSmtp);
    table.Get(0x906, 24, GetEvents);
    table.Set(0x907, SetEvents);
});

} // namespace
} // namespace Lab
