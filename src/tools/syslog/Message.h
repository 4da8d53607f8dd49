// A syslog message: how its RFC 3164 header is read, and what its codes are called.
#pragma once

#include "ui/Pictures.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <string_view>
#include <vector>

namespace Syslog
{

struct TSyslogListNode
{
    int Facility = 0;
    int Severity = 0; // 0 to 7
    // What follows the header, or the whole datagram when that has no good header.
    QString Message;
    int64_t EventId = 0;
    QDateTime ReceiveTime;
    uint32_t Address = 0;
};

using TMessageList = std::vector<TSyslogListNode>;

// Fills Facility, Severity and Message from any bytes, up to the first NUL. False when the header is not good.
bool Parse(std::string_view text, TSyslogListNode& out);

const char* GetFacilityName(int code);
// Null outside 0 to 7.
const char* GetSeverityName(int code);
Ui::TPicture SeverityPicture(int code);

} // namespace Syslog
