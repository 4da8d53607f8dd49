#include "protocol/sessions/Trunks.h"

namespace Intp
{
namespace
{

constexpr size_t MacTextSize = 13;

// A member must be a port of the model, and in one group only.
TStatus CheckGroups(const auto& entries, const TDeviceType& model)
{
    TPortMask taken;
    for (const auto& group : std::span(entries).first(model.TrunkGroupNum))
    {
        if (!group.Members.Without(TPortMask::First(model.PortNum)).IsEmpty())
            return stOutOfRange;
        if (!(group.Members & taken).IsEmpty())
            return stInconsistent;
        taken = taken | group.Members;
    }
    return stOk;
}

} // namespace

void TPropertyPortTrunk3Entry::Decode(TReader& in)
{
    Members = in.Ports();
    Lacp = in.Flag();
    WorkPorts = in.U8();
}

void TPropertyPortTrunk3Entry::Encode(TWriter& out) const
{
    out.Ports(Members);
    out.Flag(Lacp);
    out.U8(WorkPorts);
}

TStatus TPropertyPortTrunk3::Decode(TReader& in, const TDeviceType& model)
{
    const TStatus status = DecodeTable(Entries, in, TPropertyPortTrunk3Entry::Size, model.TrunkGroupNum, model);
    return status == stOk ? CheckGroups(Entries, model) : status;
}

void TPropertyPortTrunk2Entry::Decode(TReader& in)
{
    TPropertyPortTrunk3Entry::Decode(in);
    ActorPriority = in.U16Le();
    PartnerPriority = in.U16Le();
    ActorMac = in.Text(MacTextSize);
    PartnerMac = in.Text(MacTextSize);
    for (TPerMember* ports : {&ActorPorts, &PartnerPorts})
        for (int& port : *ports)
            port = in.U8();
    for (TPerMember* values : {&ActorKeys, &PartnerKeys, &ActorPortPriorities, &PartnerPortPriorities})
        for (int& value : *values)
            value = in.U16Le();
    for (bool& selected : Selected)
        selected = in.Flag();
}

TStatus TPropertyPortTrunk2::Decode(TReader& in, const TDeviceType& model)
{
    std::vector<TPropertyPortTrunk2Entry> entries;
    TStatus status = DecodeTable(entries, in, TPropertyPortTrunk2Entry::Size, model.TrunkGroupNum + 1, model);
    if (status == stOk)
        status = CheckGroups(entries, model);
    if (status == stOk)
        Entries = std::move(entries);
    return status;
}

void TSessionPortTrunkGet2::OnPayload(TDevice& device, TStatus status, TReader in)
{
    auto& record = device.EditProperty<TPropertyPortTrunk2>();
    if (status == stOk)
        status = record.Decode(in, device.GetModel());
    if (status == stOk)
        record.Valid = true;
    Finish(status);
}

void TTrunk2Request::Encode(TWriter& out) const
{
    for (const TPropertyPortTrunk3Entry& entry : Entries)
    {
        entry.Encode(out);
        out.Zeros(TPropertyPortTrunk2Entry::Size - TPropertyPortTrunk3Entry::Size);
    }
}

} // namespace Intp
