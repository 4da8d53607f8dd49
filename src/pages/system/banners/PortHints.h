// The hint for the port under the pointer, and the reads that keep it fresh.
#pragma once

#include "protocol/MacAddr.h"
#include "protocol/Timers.h"

#include <QString>

#include <map>

namespace Banners
{

// The generations of devices give the same two codes of a port's status different meanings.
enum class THintStyle
{
    AliasAndType,
    AccessPoint, // the same, but for one blank
    CurrentSpeed,
};

class TPortHints
{
public:
    explicit TPortHints(THintStyle style) : m_Style(style) {}

    // Describes a port of the current device from what is stored, and asks the device again if that is due.
    // Empty unless the device is logged in and has answered.
    QString Hover(int port);

private:
    bool TakeTurn(Intp::TMacAddr device);

    THintStyle m_Style;
    std::map<Intp::TMacAddr, Intp::TDuration> m_AskedAt;
};

} // namespace Banners
