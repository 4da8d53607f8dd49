#include "protocol/sessions/Probes.h"

namespace Intp
{

void TPropertyIntpPing2::Decode(TReader& in)
{
    PowerFaults = in.U32();
    PortFaults = in.Ports();
    PortLinks = in.Ports();
}

void TPropertyIntpPing3::Decode(TReader& in)
{
    Pwr1 = in.U8();
    Pwr2 = in.U8();
    Pwr3 = in.U8();
    RingMaster = in.U8();
    Ring = in.U8();
    Fault = in.U8();
}

void TAccessPointStatus::Decode(TReader& in)
{
    OperationMode = in.U16();
    PortLinks = in.Ports();
    SignalStrength = in.U32();
    Encryption = in.U16();
    Ssid = in.Text(36);
    ConnectionInfo = in.Text(256);
}

void TRouterStatus::Decode(TReader& in)
{
    WanConnectionType = in.U16();
    PortLinks = in.Ports();
    SecurityType = in.U16();
    Ssid = in.Text(36);
}

void TPropertyIntpPing8::Decode(TReader& in)
{
    CpuInfo = in.Text(8);
    Rest = in.Array<248>();
}

} // namespace Intp
