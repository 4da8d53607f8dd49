// The model behind TTable. A row keeps the number it was filled in with; its position is where sorting shows it.
#pragma once

#include "ui/TableRows.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <set>
#include <unordered_map>

namespace Ui
{

class TTableModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetTitles(const QStringList& titles);
    void AlignRight(int column) { m_RightAligned.insert(column); }

    void SetRows(TRows rows);
    void Append(TRows rows);
    void Remove(int firstRow, int count);
    void SetRow(int row, TRow content);
    void SetCell(int row, int column, TCell cell);

    const TRows& Rows() const { return m_Rows; }
    std::optional<int> Find(TRowKey key) const;
    int RowAt(int position) const { return m_RowAt.at(size_t(position)); }
    int PositionOf(int row) const { return m_PositionOf.at(size_t(row)); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                          Qt::MatchFlags flags) const override;
    // Column -1 is the order of filling.
    void sort(int column, Qt::SortOrder order) override;

private:
    const TCell& CellOf(int row, int column) const;
    QVariant AlignmentOf(int column) const;
    bool IsBefore(int left, int right) const;
    void Register(size_t firstRow);
    void Arrange(size_t alreadyInOrder);
    void Rearrange(size_t alreadyInOrder);
    void NotePositions();

    QStringList m_Titles;
    std::set<int> m_RightAligned;
    TRows m_Rows;
    std::vector<int> m_RowAt;
    std::vector<int> m_PositionOf;
    std::unordered_map<uint64_t, int> m_RowOfKey;
    int m_SortColumn = -1;
    Qt::SortOrder m_SortOrder = Qt::AscendingOrder;
};

} // namespace Ui
