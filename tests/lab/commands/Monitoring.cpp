#include "lab/commands/Monitoring.h"

namespace Lab
{

TMonitoring::TMonitoring(TDevice& device)
    : Events{{"Jan  1 00:00:12", "System cold start"}, {"Jan  1 00:00:19", "Port.01: Link Up"}},
      Transceivers(device.Model.PortNum)
{
    for (int number = 0; number < device.Model.PortNum; ++number)
    {
        const auto port = uint8_t(number);
        Macs.push_back({port, {2, 0x50, 0x4C, 0, 1, port}, port == 0});
        const uint32_t scale = port + 1u;
        Counters.push_back({1000 * scale, port, 2000 * scale, 2u * port, 0, 0, 3u * port, 100 * scale, 10 * scale});
    }
    if (!Transceivers.empty())
        Transceivers.back() = {"Port.G1", {42, 129, 35, 2500, 1805}};
}

namespace
{

TMonitoring& StateOf(TDevice& device)
{
    return device.State<TMonitoring>();
}

THandler Clear(void (*clear)(TMonitoring&))
{
    return [clear](TCall& call) {
        call.TakePlain();
        clear(StateOf(call.Device));
        call.Reply();
    };
}

void ReplyMacs(TCall& call)
{
    call.TakePlain();
    const auto& macs = StateOf(call.Device).Macs;
    call.ReplyPages(macs.size(), 128,
                    [&](size_t i, TWriter& out) { out.U8(macs[i].Port).Mac(macs[i].Mac).Flag(macs[i].Static); });
}

void ReplyEvents(TCall& call)
{
    call.TakePlain();
    const auto& events = StateOf(call.Device).Events;
    call.ReplyPages(events.size(), 5,
                    [&](size_t i, TWriter& out) { out.Text(events[i].Head, 128).Text(events[i].Text, 128); });
}

void WriteCounters(TDevice& device, TWriter& out)
{
    for (const auto& port : StateOf(device).Counters)
        for (const uint32_t counter : std::span(port).first(StateOf(device).NineCounters ? 9 : 6))
            out.U32(counter);
}

void WriteMirror(TDevice& device, TWriter& out)
{
    const TMonitoring& state = StateOf(device);
    out.U8(state.MirrorRxTo).U8(state.MirrorTxTo).U32(state.MirrorRxFrom).U32(state.MirrorTxFrom);
}

void ReadMirror(TDevice& device, TReader& in)
{
    TMonitoring& state = StateOf(device);
    state.MirrorRxTo = in.U8();
    state.MirrorTxTo = in.U8();
    state.MirrorRxFrom = in.U32();
    state.MirrorTxFrom = in.U32();
}

void WriteMirror2(TDevice& device, TWriter& out)
{
    out.U8(StateOf(device).MirrorMode).U8(StateOf(device).MirrorFrom).U8(StateOf(device).MirrorTo).U8(0);
}

void ReadMirror2(TDevice& device, TReader& in)
{
    StateOf(device).MirrorMode = in.U8();
    StateOf(device).MirrorFrom = in.U8();
    StateOf(device).MirrorTo = in.U8();
    in.Skip(1);
}

void WriteSfp(TDevice& device, TWriter& out)
{
    const TMonitoring& state = StateOf(device);
    out.Flag(state.SfpSyslog).Flag(state.SfpMail).U8(state.SfpWarningTemperature);
    for (const TTransceiver& transceiver : state.Transceivers)
    {
        out.Text(transceiver.Port, 10);
        for (const uint16_t value : transceiver.Values)
            out.U16(value);
    }
}

void ReadSfp(TDevice& device, TReader& in)
{
    StateOf(device).SfpSyslog = in.Flag();
    StateOf(device).SfpMail = in.Flag();
    StateOf(device).SfpWarningTemperature = in.U8();
}

const TFamily Monitoring([](TCommandTable& table) {
    table.Add(0xA00, 4, ReplyMacs);
    table.Add(0xA01, 4,
              Clear([](TMonitoring& state) { std::erase_if(state.Macs, std::not_fn(&TLearnedMac::Static)); }));
    table.Get(0xA02, 1, WriteCounters);
    table.Add(0xA03, 4, Clear([](TMonitoring& state) { state.Counters.assign(state.Counters.size(), {}); }));
    table.Get(0xA04, 10, WriteMirror);
    table.Set(0xA05, ReadMirror);
    table.Add(0xA06, 4, ReplyEvents);
    table.Add(0xA07, 4, Clear([](TMonitoring& state) { state.Events.clear(); }));
    table.Get(0xA08, 4, WriteMirror2);
    table.Set(0xA09, ReadMirror2);
    table.Get(0xA0D, 3, WriteSfp);
    table.Set(0xA0E, ReadSfp);
});

} // namespace
} // namespace Lab
