// What every device answers: system settings, IP configuration, password, save, reboot and factory default.
#pragma once

#include "netutil/Md5.h"
#include "protocol/SessionKinds.h"

namespace Intp
{

using TSessionBasicsReboot = TAction<0x103, "Reboot">;
using TSessionBasicsSave = TAction<0x108, "SaveCfg">;

// System settings

struct TPropertyBasicsSettings : TRecord<0x104>
{
    uint16_t KernelVersion = 0; // a byte each for the major and the minor number
    uint16_t FirmwareVersion = 0;
    uint32_t HardwareVersion = 0; // the same for the MPCB board, then for the APCB board
    bool LoggedIn = false;
    std::string RawName; // with its character references; the device holds it decoded
    std::string Description;
    std::string Location;
    std::string Contact;
    std::string ObjectId; // below 1.3.6.1.4.1

    void Decode(TReader& in);
};

class TSessionBasicsSettingsGet final : public TGet<TPropertyBasicsSettings, "GetSys", 1289>
{
    void OnDecoded(TDevice& device) override;
};

struct TSystemTexts
{
    static constexpr size_t TextSize = 256;

    std::string Name;
    std::string Description;
    std::string Location;
    std::string Contact;

    void Encode(TWriter& out) const;
};

using TSessionBasicsSettingsSet = TChange<0x105, "SysSet", TSystemTexts, TSessionBasicsSettingsGet>;

// IP configuration

// The device's own address is not here: it is the source of its replies.
struct TPropertyBasicsIPConf : TRecord<0x106>
{
    bool Dhcp = false;
    uint32_t Netmask = 0;
    uint32_t Gateway = 0;
    uint32_t Dns1 = 0;
    uint32_t Dns2 = 0;

    void Decode(TReader& in);
};

using TSessionBasicsIPConfGet = TGet<TPropertyBasicsIPConf, "NetGet", 21>;

struct TIpConfiguration
{
    TMd5Digest Login{}; // from MakeLoginDigest: this request needs no earlier login
    bool Dhcp = false;
    uint32_t Ip = 0;
    uint32_t Netmask = 0;
    uint32_t Gateway = 0;
    uint32_t Dns1 = 0;
    uint32_t Dns2 = 0;

    void Encode(TWriter& out) const;
};

// Broadcast, so that it reaches the device by its MAC address whatever its IP settings are.
class TSessionBasicsIPConfSet final : public TChange<0x107, "NetSet", TIpConfiguration, TSessionBasicsIPConfGet>
{
public:
    using TChange::TChange;

private:
    uint32_t GetDestination(const TDevice&) const override { return BroadcastIp; }
};

// Maintenance

// Devices take these only as plain bytes, which is one reason why no payload is ever logged.
struct TAdminAccount
{
    static constexpr size_t TextSize = 16;

    std::string User;
    std::string Password;

    void Encode(TWriter& out) const;
};

using TSessionBasicsPassword = TAction<0x10C, "AdminPasswordSet", TAdminAccount>;

struct TFactoryDefault
{
    bool KeepAccount = false;
    bool KeepAddress = false;
    bool Reboot = false; // not sent: a Reboot request follows a good reply

    void Encode(TWriter& out) const;
};

class TSessionBasicsDefault final : public TAction<0x10F, "Default", TFactoryDefault>
{
public:
    using TAction::TAction;

private:
    void OnPayload(TDevice& device, TStatus status, TReader) override;
};

// Sets or clears dsCardMac.
class TSessionBasicsCardMacGet final : public TSessionGeneral<0x115>
{
public:
    TSessionBasicsCardMacGet() : TSessionGeneral("CardMacGet", 6) {}

private:
    void OnPayload(TDevice& device, TStatus status, TReader in) override;
};

} // namespace Intp
