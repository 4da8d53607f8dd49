// A device's IP security, 802.1X and access control list: device.State<TAccessControlState>().
#pragma once

#include "lab/Device.h"

namespace Lab
{

struct TRadius
{
    bool Enabled = true;
    TIp Server = Ip(10, 20, 0, 5);
    uint16_t ServerPort = 1812;
    uint16_t AccountingPort = 1813;
    std::string SharedKey = "lab-radius-key";
    std::string NasId = "hall-2";
    uint16_t QuietPeriod = 60;
    uint16_t TxPeriod = 30;
    uint16_t SupplicantTimeout = 20;
    uint16_t ServerTimeout = 25;
    uint8_t MaxRequests = 2;
    uint32_t ReAuthPeriod = 3600;
};

struct TAclRule
{
    uint8_t Group = 0;
    bool Permit = false;
    uint8_t Port = 0;
    bool Fragments = false;
    uint16_t Vid = 0;
    uint16_t EtherType = 0;
    TIp Source = 0;
    TIp SourceMask = 0;
    TIp Destination = 0;
    TIp DestinationMask = 0;
    uint8_t Reserved = 0;
    uint8_t Protocol = 0;
    uint16_t ProtocolPort = 0;
};

struct TAccessControlState
{
    explicit TAccessControlState(TDevice& device);

    bool IpSecurity = true;
    uint32_t OpenServices = 5; // web and SNMP
    std::vector<TIp> SecureIps;
    TRadius Radius;
    TBytes PortModes; // reject, accept, authorize, disable
    std::vector<TAclRule> Rules{
        {1, true, 0, false, 10, 0x0800, Ip(10, 20, 0, 0), 0xFFFF0000, Ip(10, 20, 3, 7), 0xFFFFFFFF, 0, 6, 502},
        {.Group = 2, .Vid = 20, .EtherType = 0x0806}};
};

} // namespace Lab
