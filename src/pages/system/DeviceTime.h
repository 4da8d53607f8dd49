// How devices count time, and the time zones that they know.
#pragma once

#include <QDateTime>
#include <QStringList>

// Devices count seconds of their own wall clock, so a moment carries no zone and is held as if it were UTC.
class TDeviceEpoch
{
public:
    // 1970, or 2004 for the second generation.
    explicit TDeviceEpoch(int type = 0);

    QDateTime ToMoment(int64_t seconds) const;
    // A moment that the device cannot count becomes the nearest that it can.
    uint32_t ToSeconds(const QDateTime& moment) const;

private:
    int64_t m_Start;
};

// A zone travels as its index in this list.
QStringList TimeZoneNames();
