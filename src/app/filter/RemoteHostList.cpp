#include "app/filter/RemoteHostList.h"

#include "netutil/Address.h"

#include <algorithm>
#include <unordered_set>

namespace Filter
{

void TRemoteHostList::Add(const std::vector<std::uint32_t>& addresses)
{
    std::vector<std::uint32_t> all = m_Addresses;
    all.insert(all.end(), addresses.begin(), addresses.end());
    Assign(std::move(all));
}

void TRemoteHostList::Remove(const QModelIndexList& rows)
{
    std::unordered_set<std::uint32_t> removed;
    for (const QModelIndex& row : rows)
        removed.insert(m_Addresses[row.row()]);
    std::vector<std::uint32_t> rest = m_Addresses;
    std::erase_if(rest, [&](std::uint32_t address) { return removed.contains(address); });
    Assign(std::move(rest));
}

void TRemoteHostList::Clear()
{
    Assign({});
}

int TRemoteHostList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_Addresses.size());
}

QVariant TRemoteHostList::data(const QModelIndex& index, int role) const
{
    return role == Qt::DisplayRole ? QString::fromStdString(IpToText(m_Addresses[index.row()])) : QVariant();
}

QVariant TRemoteHostList::headerData(int, Qt::Orientation orientation, int role) const
{
    return orientation == Qt::Horizontal && role == Qt::DisplayRole ? QString("目標位址") : QVariant();
}

void TRemoteHostList::sort(int, Qt::SortOrder order)
{
    m_Order = order;
    Assign(m_Addresses);
}

void TRemoteHostList::Assign(std::vector<std::uint32_t> addresses)
{
    std::ranges::sort(addresses);
    addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
    if (m_Order == Qt::DescendingOrder)
        std::ranges::reverse(addresses);

    beginResetModel();
    m_Addresses = std::move(addresses);
    endResetModel();
}

} // namespace Filter
