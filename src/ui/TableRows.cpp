#include "ui/TableRows.h"

#include "ui/Text.h"

namespace Ui
{

TCell TCell::Keyed(QString text, int64_t sortKey)
{
    TCell cell(std::move(text));
    cell.SortKey = sortKey;
    return cell;
}

TCell TCell::Number(int64_t number)
{
    return Keyed(QString::number(number), number);
}

TCell TCell::Ip(uint32_t ip)
{
    return Keyed(IpText(ip), ip);
}

TCell TCell::Check(QString text, bool checked)
{
    TCell cell(std::move(text));
    cell.Checked = checked;
    return cell;
}

TRowKey::TRowKey(const std::array<uint8_t, 6>& mac)
{
    for (const uint8_t byte : mac)
        Value = Value << 8 | byte;
}

std::array<uint8_t, 6> TRowKey::Mac() const
{
    std::array<uint8_t, 6> mac{};
    for (size_t i = 0; i < mac.size(); ++i)
        mac[i] = uint8_t(Value >> (40 - 8 * i));
    return mac;
}

TRow& TRow::WithKey(TRowKey key)
{
    Key = key;
    return *this;
}

} // namespace Ui
