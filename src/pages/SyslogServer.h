// What a front panel may ask of the syslog store: how many messages a device has sent, and to show them.
#pragma once

#include <QDateTime>
#include <cstdint>

namespace Syslog
{

struct TSenderSummary
{
    int Total = 0;
    int Unread = 0;
    QDateTime Newest; // null without messages
};

// A sender is known by its IPv4 address, in host order. The address 0 stands for all senders.
class TSyslogServer
{
public:
    virtual ~TSyslogServer() = default;

    virtual TSenderSummary GetSummary(uint32_t address) const = 0;

    // Marks the sender's messages as read and shows them in a new modeless window, with the newest one selected.
    virtual void OpenViewer(uint32_t address) = 0;
};

} // namespace Syslog
