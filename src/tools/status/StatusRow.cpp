#include "tools/status/StatusRow.h"

#include "ui/Text.h"

namespace Status
{
namespace
{

constexpr int PowerInputs = 3;

QString FaultText(uint32_t powerFaults, Intp::TPortMask portFaults)
{
    QString text;
    for (int input = 0; input < PowerInputs; ++input)
        if (powerFaults >> input & 1)
            text += QString("/power%1 fail").arg(input + 1);

    QStringList ports;
    for (int port = 0; port < Intp::TPortMask::Capacity; ++port)
        if (portFaults.Has(port))
            ports << QString::number(port + 1);
    return ports.isEmpty() ? text : text + "/port " + ports.join(',') + " fail";
}

} // namespace

QString StatusText(uint32_t bits, uint32_t powerFaults, Intp::TPortMask portFaults)
{
    if (bits & sfOffline)
        return "Offline";
    return "Online" + (bits & sfQueryFail ? "/query fail" : FaultText(powerFaults, portFaults)) +
           (bits & sfIpDifferent ? "/IP different" : "");
}

QString AddressText(const TListItemData& row)
{
    if (row.ReportedIp == row.FirstIp)
        return Ui::IpText(row.FirstIp);
    return QString("Original: %1, Now: %2").arg(Ui::IpText(row.FirstIp), Ui::IpText(row.ReportedIp));
}

QString LastReportText(const TListItemData& row)
{
    return row.LastReport.isNull() ? "(No response yet)" : Ui::DateTimeText(row.LastReport.toLocalTime());
}

QColor StatusColor(uint32_t bits)
{
    constexpr std::pair<uint32_t, uint32_t> WorstFirst[] = {
        {sfOffline, 0x0000FF}, {sfQueryFail, 0x00FFFF}, {sfIpDifferent, 0xFF0000}, {sfFault, 0xFF6600}};
    for (const auto& [bit, bgr] : WorstFirst)
        if (bits & bit)
            return Ui::BgrColor(bgr);
    return {};
}

} // namespace Status
