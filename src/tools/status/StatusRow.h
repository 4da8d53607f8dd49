// What the status monitor knows of one device, and how that reads.
#pragma once

#include "pages/StatusServer.h"
#include "protocol/PortMask.h"

#include <QColor>
#include <QDateTime>
#include <QString>

namespace Status
{

struct TListItemData
{
    int RowNumber = 0;
    uint32_t FirstIp = 0;
    uint32_t ReportedIp = 0;
    Intp::TMacAddr Mac;
    QString Model;
    uint32_t StatusBits = 0;
    QString Text = "Online";
    // Null until the first reply.
    QDateTime LastReport;
    // Unlike sfOffline, only a reply takes this back.
    bool TimedOut = false;
    // The timeout of a query up to this serial number is old news.
    uint64_t AnsweredUpTo = 0;
};

// "Online/power2 fail/port 1,3 fail"
QString StatusText(uint32_t bits, uint32_t powerFaults = 0, Intp::TPortMask portFaults = {});
QString AddressText(const TListItemData& row);
QString LastReportText(const TListItemData& row);
// Not valid for a healthy device.
QColor StatusColor(uint32_t bits);

} // namespace Status
