// The remote destinations of the discovery filter dialog: each address once, in numerical order.
#pragma once

#include <QAbstractListModel>

#include <cstdint>
#include <vector>

namespace Filter
{

class TRemoteHostList : public QAbstractListModel
{
public:
    // In row order.
    const std::vector<std::uint32_t>& Addresses() const { return m_Addresses; }

    void Add(const std::vector<std::uint32_t>& addresses);
    void Remove(const QModelIndexList& rows);
    void Clear();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    void Assign(std::vector<std::uint32_t> addresses);

    std::vector<std::uint32_t> m_Addresses;
    Qt::SortOrder m_Order = Qt::AscendingOrder;
};

} // namespace Filter
