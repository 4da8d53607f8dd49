#include "protocol/sessions/SnmpV3.h"

namespace Intp
{
namespace
{

// Outside the user table a text's field has room for a NUL. A device may fill that byte too.
constexpr size_t FieldSize = SnmpV3TextSize + 1;

} // namespace

void TPropertySnmpUserEntry::Decode(TReader& in)
{
    UserName = in.Text(SnmpV3TextSize);
    Auth = in.Flag();
    Privacy = in.Flag();
}

void TSnmpUserRequest::Encode(TWriter& out) const
{
    out.Text(UserName, SnmpV3TextSize);
    out.Text(AuthPassword, SnmpV3TextSize);
    out.Text(PrivacyPassword, SnmpV3TextSize);
}

void TSnmpContext::Decode(TReader& in)
{
    ContextName = in.Text(FieldSize);
}

void TSnmpContext::Encode(TWriter& out) const
{
    out.TerminatedText(ContextName, FieldSize);
}

bool TSessionSnmpContextGet::FillPayload(TDevice& device, TWriter& out)
{
    device.EditProperty<TPropertySnmpContext>().Valid = false;
    return TGet::FillPayload(device, out);
}

void TPropertySnmpGroupEntry::Decode(TReader& in)
{
    SecurityName = in.Text(FieldSize);
    GroupName = in.Text(FieldSize);
}

void TPropertySnmpGroupEntry::Encode(TWriter& out) const
{
    out.TerminatedText(SecurityName, FieldSize);
    out.TerminatedText(GroupName, FieldSize);
}

void TPropertySnmpAccessEntry::Decode(TReader& in)
{
    GroupName = in.Text(FieldSize);
    ContextPrefix = in.Text(FieldSize);
    SecurityLevel = static_cast<int>(in.U32Le());
    ContextMatch = static_cast<int>(in.U32Le());
    ReadViewName = in.Text(FieldSize);
    WriteViewName = in.Text(FieldSize);
    NotifyViewName = in.Text(FieldSize);
}

void TPropertySnmpAccessEntry::Encode(TWriter& out) const
{
    out.TerminatedText(GroupName, FieldSize);
    out.TerminatedText(ContextPrefix, FieldSize);
    out.U32Le(SecurityLevel);
    out.U32Le(ContextMatch);
    out.TerminatedText(ReadViewName, FieldSize);
    out.TerminatedText(WriteViewName, FieldSize);
    out.TerminatedText(NotifyViewName, FieldSize);
}

void TPropertySnmpMibviewEntry::Decode(TReader& in)
{
    ViewName = in.Text(FieldSize);
    SubOidTree = in.Text(FieldSize);
    Type = static_cast<int>(in.U32Le());
}

void TPropertySnmpMibviewEntry::Encode(TWriter& out) const
{
    out.TerminatedText(ViewName, FieldSize);
    out.TerminatedText(SubOidTree, FieldSize);
    out.U32Le(Type);
}

} // namespace Intp
