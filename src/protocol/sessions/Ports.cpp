#include "protocol/sessions/Ports.h"

#include "protocol/TypeWord.h"

namespace Intp
{
namespace
{

constexpr size_t NameSize = 8;
constexpr size_t ConfigHeadSize = 4;

TStatus StoreAlias(TPropertyPortAlias& record, TReader in, int portCount)
{
    TPortAlias reply;
    reply.Decode(in);
    if (reply.Port >= portCount)
        return stOutOfRange;
    record.Aliases.resize(portCount);
    record.Aliases[reply.Port] = reply.Alias;
    record.LastIndex = reply.Port;
    return stOk;
}

} // namespace

TStatus TPropertyPortName::Decode(TReader& in, const TDeviceType& model)
{
    if (!IsExactCount(in.Count(NameSize), model.PortTrunkNum()))
        return stBadReply;
    Names.resize(model.PortTrunkNum());
    for (std::string& name : Names)
        name = in.Text(NameSize);
    return stOk;
}

void TPortSettings::Encode(TWriter& out) const
{
    out.U8(Port);
    out.Flag(Enabled);
    out.U8(SpeedDuplex);
    out.U8(FlowControl);
    out.Flag(Security);
}

TStatus TPropertyPortConfigEntry::Decode(TReader& in, const TDeviceType& model)
{
    Port = in.U8();
    PortType = in.U8();
    Enabled = in.Flag();
    SpeedDuplex = in.U8();
    FlowControl = in.U8();
    Security = in.Flag();

    const bool inRange = Port < model.PortTrunkNum() && PortType < TPropertyPortStatusEntry::PortTypeCount &&
                         SpeedDuplex < TPropertyPortStatusEntry::SpeedDuplexCount &&
                         FlowControl <= (IsSecondGeneration(model.Type) ? Symmetric : Asymmetric);
    return inRange ? stOk : stOutOfRange;
}

TStatus TPropertyPortConfig::Decode(TReader& in, const TDeviceType& model)
{
    in.Skip(ConfigHeadSize);
    const int count = in.Count(TPropertyPortConfigEntry::Size);
    if (count == 0 || count > model.PortTrunkNum())
        return stBadReply;
    return DecodeEntries(Entries, in, TPropertyPortConfigEntry::Size, model);
}

bool TPortConfigRequest::Fits(const TDeviceType& model) const
{
    return !Entries.empty() && std::ssize(Entries) <= model.PortTrunkNum();
}

void TPortConfigRequest::Encode(TWriter& out) const
{
    out.Zeros(ConfigHeadSize);
    for (const TPortSettings& entry : Entries)
        entry.Encode(out);
}

TStatus TPropertyPortLimitEntry::Decode(TReader& in)
{
    FrameType = in.U8();
    Ingress = in.U32();
    Egress = in.U32();
    return FrameType <= BroadcastOnly ? stOk : stOutOfRange;
}

void TPropertyPortLimitEntry::Encode(TWriter& out) const
{
    out.U8(FrameType);
    out.U32(Ingress);
    out.U32(Egress);
}

void TPropertyPortLimit2Entry::Decode(TReader& in)
{
    InRate = in.U16Le();
    OutRate = in.U16Le();
}

void TPropertyPortLimit2Entry::Encode(TWriter& out) const
{
    out.U16Le(InRate);
    out.U16Le(OutRate);
}

void TPortAlias::Decode(TReader& in)
{
    Alias = in.Text(TextSize);
    in.Skip(1);
    Port = in.U8();
}

void TPortAlias::Encode(TWriter& out) const
{
    out.TerminatedText(Alias, TextSize + 1);
    out.U8(Port);
}

void TSessionPortAliasGet::OnPayload(TDevice& device, TStatus status, TReader in)
{
    auto& record = device.EditProperty<TPropertyPortAlias>();
    if (status == stOk)
        status = StoreAlias(record, in, device.GetPortNum());
    if (status == stOk && record.LastIndex != device.GetPortNum() - 1)
    {
        if (m_Link < MaxLinks)
        {
            EndSession(GetId());
            StartSession<TSessionPortAliasGet>(device, nullptr, m_Link + 1);
            return;
        }
        status = stBadReply;
    }
    record.Valid = status == stOk;
    Finish(status);
}

} // namespace Intp
