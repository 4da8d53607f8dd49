#include "pages/system/banners/PortHints.h"

#include "pages/ModuleCallback.h"
#include "pages/PortTexts.h"
#include "protocol/sessions/Ports.h"
#include "ui/Text.h"

#include <QStringList>

namespace Banners
{
namespace
{

constexpr std::chrono::milliseconds RequestInterval{5000};

QString TypeLines(const Intp::TPropertyPortStatusEntry& status, THintStyle style)
{
    const char* caption = style == THintStyle::AccessPoint ? "Type              : " : "Type               : ";
    return caption + PortTypeText(status.PortType) +
           "\nSpeed Duplex : " + SpeedDuplexChoices().TextOf(status.SpeedDuplex);
}

QString CurrentSpeedLines(const Intp::TPropertyPortStatusEntry& status)
{
    static const QStringList states{"Down",  "10fdx", "10hdx",   "100fdx",  "100hdx",
                                    "1Gfdx", "1Ghdx", "2.5Gfdx", "2.5Ghdx", "5Gfdx"};
    static const QStringList speeds{"Disabled",   "Auto Negotiation", "5 Gbps FDX",   "2.5 Gbps FDX",
                                    "1 Gbps FDX", "100 Mbps SFP",     "100 Mbps FDX", "100 Mbps HDX"};
    return "Current           : " + states.value(status.PortType) +
           "\nSpeed Duplex : " + speeds.value(status.SpeedDuplex);
}

QString AliasLine(const Intp::TDevice& device, int port)
{
    const auto& record = device.GetProperty<Intp::TPropertyPortAlias>();
    if (!record.Valid || port >= std::ssize(record.Aliases))
        return {};
    return "Port Alias        : " + Ui::DeviceText(record.Aliases[port]) + "\n";
}

} // namespace

QString TPortHints::Hover(int port)
{
    Intp::TDevice* device = ModuleCallback().GetCurrentDevice();
    if (!device || !device->IsLogin() || port >= device->GetPortNum())
        return {};

    const bool showsAlias = m_Style != THintStyle::CurrentSpeed;
    QString hint;
    const auto& record = device->GetProperty<Intp::TPropertyPortStatus>();
    if (record.Valid && port < std::ssize(record.Entries))
    {
        const auto& status = record.Entries[port];
        hint = showsAlias ? AliasLine(*device, port) + TypeLines(status, m_Style) : CurrentSpeedLines(status);
    }

    if (TakeTurn(device->GetMac()))
    {
        if (showsAlias)
            Intp::QueryDevice<Intp::TSessionPortAliasGet>(device);
        Intp::QueryDevice<Intp::TSessionPortStatusGet>(device);
    }
    return hint;
}

bool TPortHints::TakeTurn(Intp::TMacAddr device)
{
    const Intp::TDuration now = Intp::Timers().Now();
    std::erase_if(m_AskedAt, [now](const auto& asked) { return now - asked.second >= RequestInterval; });
    return m_AskedAt.emplace(device, now).second;
}

} // namespace Banners
