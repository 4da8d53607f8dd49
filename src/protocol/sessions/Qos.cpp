#include "protocol/sessions/Qos.h"

namespace Intp
{

TStatus TQosSettings::Decode(TReader& in)
{
    const int scheduling = in.U8();
    if (scheduling > 1)
        return stBadReply;
    Strict = scheduling == 1;
    Policy = in.U8();
    return Policy <= TosFirst ? stOk : stOutOfRange;
}

void TQosSettings::Encode(TWriter& out) const
{
    out.Flag(Strict);
    out.U8(Policy);
}

TStatus TPropertyQosPort::Decode(TReader& in, const TDeviceType& model)
{
    return DecodePortCodes(PortQueue, in, QosQueueCount, model);
}

TStatus TCosSettings::Decode(TReader& in, const TDeviceType& model)
{
    TReader queues = in.Take(CosQueue.size());
    if (!IsExactCount(in.Left(), model.PortNum))
        return stInconsistent;
    if (const TStatus status = TCosQueues::Decode(queues); status != stOk)
        return status;
    PortPriority.resize(model.PortNum);
    return DecodeCodes(PortPriority, in, QosPriorityCount) ? stOk : stOutOfRange;
}

void TCosSettings::Encode(TWriter& out) const
{
    TCosQueues::Encode(out);
    EncodeCodes(PortPriority, out);
}

TStatus TQos2Settings::Decode(TReader& in)
{
    Mode = in.U8();
    return Mode <= Weights151051 ? stOk : stOutOfRange;
}

void TQos2Settings::Encode(TWriter& out) const
{
    out.U8(Mode);
    out.Zeros(3);
}

TStatus TPropertyQos2Port::Decode(TReader& in, const TDeviceType& model)
{
    return DecodePortCodes(PortPriority, in, QosPriorityCount + 1, model);
}

} // namespace Intp
