// How a device reports trouble: its fault alarm, syslog and e-mail, and which events go where.
#pragma once

#include "protocol/SessionKinds.h"

namespace Intp
{

// Fault alarm

struct TFaultAlarms
{
    uint32_t SystemMask = 0; // bit i: the failure of power input i + 1
    TPortMask PortMask;      // a lost link

    void Decode(TReader& in);
    void Encode(TWriter& out) const;
};

struct TPropertyWarningFault : TRecord<0x900>, TFaultAlarms
{
};

using TSessionWarningFaultGet = TGet<TPropertyWarningFault, "FaultGet", 8>;
using TSessionWarningFaultSet = TChange<0x901, "FaultSet", TFaultAlarms, TSessionWarningFaultGet>;

// Syslog

struct TWarningSyslogSettings
{
    enum
    {
        Disabled,
        ClientOnly,
        ServerOnly,
        Both,
        Reserved // a device may send it, but it has no name
    };

    int Mode = Disabled;
    uint32_t ServerIp = 0;

    TStatus Decode(TReader& in);
    void Encode(TWriter& out) const;
};

struct TPropertyWarningSyslog : TRecord<0x902>, TWarningSyslogSettings
{
};

using TSessionWarningSyslogGet = TGet<TPropertyWarningSyslog, "SyslogGet", 5>;
using TSessionWarningSyslogSet = TChange<0x903, "SyslogSet", TWarningSyslogSettings, TSessionWarningSyslogGet>;

// E-mail

struct TSmtpSettings
{
    static constexpr size_t TextSize = 64;
    static constexpr size_t PasswordSize = 32;

    bool Enable = false;
    uint32_t ServerIp = 0;
    std::string Sender;
    std::string Subject;
    std::string Account;
    std::string Password;                // only sent, never read back
    std::vector<std::string> Recipients; // one for each of the model's slots

    TStatus Decode(TReader& in, const TDeviceType& model);
    bool Fits(const TDeviceType& model) const { return IsExactCount(Recipients.size(), model.SmtpRecipientNum); }
    void Encode(TWriter& out) const;
};

struct TPropertyWarningSmtp : TRecord<0x904>, TSmtpSettings
{
};

using TSessionWarningSmtpGet = TGet<TPropertyWarningSmtp, "SmtpGet", 197>;
using TSessionWarningSmtpSet = TChange<0x905, "SmtpSet", TSmtpSettings, TSessionWarningSmtpGet>;

// Events

struct TWarningEvents
{
    // The bits of SysSyslog and SysSmtp.
    static constexpr uint32_t ColdStart = 1;
    static constexpr uint32_t PowerStatus = 2; // a warm start on some models
    static constexpr uint32_t AuthenticationFailure = 4;
    static constexpr uint32_t TopologyChange = 8;

    uint32_t SysSyslog = 0;
    TPortMask PortUpSyslog;
    TPortMask PortDownSyslog;
    uint32_t SysSmtp = 0;
    TPortMask PortUpSmtp;
    TPortMask PortDownSmtp;

    void Decode(TReader& in);
    void Encode(TWriter& out) const;
};

struct TPropertyWarningEvent : TRecord<0x906>, TWarningEvents
{
};

using TSessionWarningEventGet = TGet<TPropertyWarningEvent, "EventGet", 24>;
using TSessionWarningEventSet = TChange<0x907, "EventSet", TWarningEvents, TSessionWarningEventGet>;

} // namespace Intp
