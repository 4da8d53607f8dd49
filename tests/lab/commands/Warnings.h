// Where a device sends its warnings: device.State<TWarningState>().
#pragma once

#include "lab/Device.h"

namespace Lab
{

struct TEventMasks
{
    uint32_t System = 0;
    uint32_t LinkUp = 0;
    uint32_t LinkDown = 0;
};

struct TWarningState
{
    explicit TWarningState(TDevice& device);

    uint32_t FaultPowers = 1;
    uint32_t FaultPorts = 0;

    uint8_t SyslogMode = 3; // off, client, server, both
    TIp SyslogServer = Ip(10, 20, 0, 10);

    bool Smtp = true;
    TIp SmtpServer = Ip(10, 20, 0, 25);
    std::string Sender = "switch@plant.example";
    std::string Subject = "Warning from hall 2";
    std::string Account = "switch";
    std::string Password = "lab-mail-key";
    std::vector<std::string> Recipients;

    TEventMasks SyslogEvents;
    TEventMasks SmtpEvents;
};

} // namespace Lab
