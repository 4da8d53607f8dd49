// A device's SNMP agent, with its SNMPv3 tables: device.State<TSnmpState>().
#pragma once

#include "lab/Device.h"

namespace Lab
{

struct TSnmpCommunity
{
    std::string Name;
    uint8_t Privilege = 0; // 1 may write
};

struct TSnmpTrap
{
    TIp Server = 0;
    std::string Community;
    uint8_t Version = 0;
};

struct TSnmpUser
{
    std::string Name;
    std::string AuthPassword;
    std::string PrivacyPassword;

    bool operator==(const TSnmpUser&) const = default;
};

struct TSnmpGroup
{
    std::string SecurityName;
    std::string Name;
};

struct TSnmpAccess
{
    std::string Group;
    std::string ContextPrefix;
    uint32_t Level = 0;
    uint32_t Match = 1;
    std::string ReadView;
    std::string WriteView;
    std::string NotifyView;
};

struct TSnmpView
{
    std::string Name;
    std::string Subtree;
    uint32_t Type = 1; // included
};

struct TSnmpState
{
    explicit TSnmpState(TDevice& device);

    TBytes Version{0};
    std::vector<TSnmpCommunity> Communities;
    std::vector<TSnmpTrap> Traps{{Ip(10, 20, 0, 10), "plant", 1}, {Ip(10, 20, 0, 12), "legacy", 0}};

    std::vector<TSnmpUser> Users{{"engineer", "lab-auth-key", "lab-privacy-key"}, {"viewer", "lab-view-key", ""}};
    std::string Context = "plant";
    std::vector<TSnmpGroup> Groups{{"engineer", "admins"}, {"viewer", "readers"}};
    std::vector<TSnmpAccess> Rights{{"admins", "plant", 3, 1, "all", "all", "all"},
                                    {"readers", "pl", 1, 2, "system", "none", "system"}};
    std::vector<TSnmpView> Views{{"all", "1.3.6.1", 1}, {"system", "1.3.6.1.2.1.1", 1}, {"none", "1.3", 0}};
};

} // namespace Lab
