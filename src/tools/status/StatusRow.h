// What the status monitor knows of one device, and how that reads.
#pragma once

#include "pages/StatusServer.h"
#include "protocol/PortMask.h"
#include "protocol/Session.h"

#include <QColor>
#include <QDateTime>
#include <QString>

#include <vector>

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
    // The queries whose request had left when the device last answered, or when the row was added: each may have waited
    // in vain while an older one took its reply, so its timeout is old news. A query that left later has its own time.
    std::vector<Intp::TSessionId> Outlived;
};

// "Online/power2 fail/port 1,3 fail"
QString StatusText(uint32_t bits, uint32_t powerFaults = 0, Intp::TPortMask portFaults = {});
QString AddressText(const TListItemData& row);
QString LastReportText(const TListItemData& row);
// Not valid for a healthy device.
QColor StatusColor(uint32_t bits);

} // namespace Status
