// What a front panel shows, as a plain value: a new one is painted only when it differs from the last.
#pragma once

#include <QString>

#include <vector>

namespace Banners
{

constexpr int UpperRow = 0;
constexpr int LowerRow = 1;

enum class TLink
{
    Unknown, // no such port, or nothing heard of it
    Down,
    Up,
};

struct TSocket
{
    int Port = 0; // counted from 0
    int Column = 0;
    int Row = UpperRow;
    bool IsLatchDown = false;
    QString Label;
    TLink Link = TLink::Unknown;

    bool operator==(const TSocket&) const = default;
};

enum class TLight
{
    None,
    Silver,
    Green,
    Orange,
};

struct TLed
{
    QString Label;
    TLight Light = TLight::None;
    bool IsBlinking = false;
    bool IsGreyed = false;

    bool operator==(const TLed&) const = default;
};

struct TPanelFace
{
    QString Model;
    std::vector<TSocket> Sockets;
    std::vector<TLed> Leds; // two to a column

    bool operator==(const TPanelFace&) const = default;
};

} // namespace Banners
