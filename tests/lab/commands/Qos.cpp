#include "lab/commands/Qos.h"

#include "lab/commands/Lists.h"

namespace Lab
{

TQosState::TQosState(TDevice& device)
    : PortQueues(Samples<uint8_t>(device.Model.PortNum, {3, 2, 1})),
      Cos(Samples<uint8_t>(8 + device.Model.PortNum, {1, 0, 0, 1, 2, 2, 3, 3, 7, 5, 2})),
      PortPriorities2(Samples<uint8_t>(device.Model.PortNum, {8, 6, 1}))
{
    for (int dscp = 0; dscp < 64; ++dscp)
    {
        TosQueues.push_back(dscp / 16);
        TosPriorities2.push_back(dscp / 8);
    }
}

namespace
{

const TFamily Qos([](TCommandTable& table) {
    AddCodes(table, 0x500, 2, &TQosState::Policy);
    AddCodes(table, 0x502, 1, &TQosState::PortQueues);
    AddCodes(table, 0x504, 8, &TQosState::Cos);
    AddCodes(table, 0x506, 64, &TQosState::TosQueues);
    AddCodes(table, 0x508, 4, &TQosState::Mode2);
    AddCodes(table, 0x50A, 8, &TQosState::CosQueues2);
    AddCodes(table, 0x50C, 1, &TQosState::PortPriorities2);
    AddCodes(table, 0x50E, 64, &TQosState::TosPriorities2);
});

} // namespace
} // namespace Lab
