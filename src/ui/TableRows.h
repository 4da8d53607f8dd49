// What a table shows: rows of cells.
#pragma once

#include "ui/Pictures.h"

#include <QColor>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace Ui
{

struct TCell
{
    TCell() = default;
    TCell(QString text, TPicture picture = TPicture::None) : Text(std::move(text)), Picture(picture) {}
    TCell(const char* text) : Text(text) {}

    // Cells that sort by value.
    static TCell Keyed(QString text, int64_t sortKey);
    static TCell Number(int64_t number);
    static TCell Ip(uint32_t ip);
    static TCell Check(QString text, bool checked);

    QString Text;
    TPicture Picture = TPicture::None;
    // Without a key a cell sorts by its text, whatever the case.
    std::optional<int64_t> SortKey;
    // Gives the cell a check box.
    std::optional<bool> Checked;
    QColor Background;
    // On a background, black or white unless given.
    QColor Foreground;
};

// Finds a row again: a device's MAC address or any number.
struct TRowKey
{
    TRowKey(uint64_t value) : Value(value) {}
    TRowKey(const std::array<uint8_t, 6>& mac);

    std::array<uint8_t, 6> Mac() const;
    bool operator==(const TRowKey&) const = default;

    uint64_t Value = 0;
};

struct TRow
{
    TRow() = default;
    TRow(std::initializer_list<TCell> cells) : Cells(cells) {}

    TRow& WithKey(TRowKey key);

    std::vector<TCell> Cells;
    std::optional<TRowKey> Key;
    // Plain text.
    QString ToolTip;
};

using TRows = std::vector<TRow>;

} // namespace Ui
