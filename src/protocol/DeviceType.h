// The table of device models, and the keys by which a device announces its model.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Intp
{

struct TDeviceType
{
    // The index of the built-in type of devices that match no model.
    static constexpr int Unknown = 0;

    std::string Name;
    int PortNum = 0;
    int TrunkGroupNum = 0;
    int TrunkMemberNum = 0;
    int SmtpRecipientNum = 0;
    int SecureIpNum = 0;
    int SnmpCommunityNum = 0;
    int TagVidNum = 0;
    int Type = 0;   // see TypeWord.h
    int Banner = 0; // which front panel shows the model
    std::vector<uint32_t> PidList;

    // The length of the per-port tables in which the trunk groups follow the ports.
    int PortTrunkNum() const { return PortNum + TrunkGroupNum; }

    // The first key with its bytes reversed, as device-list files store it; 0 without a key.
    uint32_t GetId() const;

    // Starts the table afresh with only the built-in type. No device may exist.
    static void RegisterDefault();
    // Returns the new type's index. An ID whose key is already taken is skipped.
    static int Register(TDeviceType type, const std::vector<std::string>& ids);
    static bool AddId(int index, std::string_view id);
    static int IndexOfId(uint32_t key);
    static const TDeviceType& At(int index);
};

} // namespace Intp
