#include "ui/TableModel.h"

#include "ui/Text.h"

#include <algorithm>

namespace Ui
{
namespace
{

int Compare(const TCell& left, const TCell& right)
{
    if (left.SortKey || right.SortKey)
        return int(left.SortKey > right.SortKey) - int(left.SortKey < right.SortKey);
    return SearchText(left.Text).compare(SearchText(right.Text), Qt::CaseInsensitive);
}

QVariant IfValid(const QColor& color)
{
    return color.isValid() ? QVariant(color) : QVariant();
}

} // namespace

void TTableModel::SetTitles(const QStringList& titles)
{
    beginResetModel();
    m_Titles = titles;
    endResetModel();
}

void TTableModel::SetRows(TRows rows)
{
    beginResetModel();
    m_Rows = std::move(rows);
    m_RowAt.clear();
    m_PositionOf.clear();
    m_RowOfKey.clear();
    Register(0);
    Arrange(0);
    endResetModel();
}

void TTableModel::Append(TRows rows)
{
    if (rows.empty())
        return;
    const size_t first = m_Rows.size();
    beginInsertRows({}, int(first), int(first + rows.size()) - 1);
    std::ranges::move(rows, std::back_inserter(m_Rows));
    Register(first);
    endInsertRows();
    if (m_SortColumn >= 0)
        Rearrange(first);
}

void TTableModel::Remove(int firstRow, int count)
{
    const auto goes = [&](int row) { return row >= firstRow && row < firstRow + count; };
    for (int last = rowCount() - 1; last >= 0; --last)
    {
        if (!goes(RowAt(last)))
            continue;
        int first = last;
        while (first > 0 && goes(RowAt(first - 1)))
            --first;
        beginRemoveRows({}, first, last);
        m_RowAt.erase(m_RowAt.begin() + first, m_RowAt.begin() + last + 1);
        endRemoveRows();
        last = first;
    }

    m_Rows.erase(m_Rows.begin() + firstRow, m_Rows.begin() + firstRow + count);
    for (int& row : m_RowAt)
        row -= row > firstRow ? count : 0;
    std::erase_if(m_RowOfKey, [&](const auto& entry) { return goes(entry.second); });
    for (auto& [key, row] : m_RowOfKey)
        row -= row > firstRow ? count : 0;
    NotePositions();
}

void TTableModel::SetRow(int row, TRow content)
{
    TRow& target = m_Rows.at(size_t(row));
    if (!content.Key)
        content.Key = target.Key;
    if (content.Key != target.Key)
    {
        if (target.Key)
            m_RowOfKey.erase(target.Key->Value);
        m_RowOfKey[content.Key->Value] = row;
    }
    target = std::move(content);
    Q_EMIT dataChanged(index(PositionOf(row), 0), index(PositionOf(row), columnCount() - 1));
}

void TTableModel::SetCell(int row, int column, TCell cell)
{
    std::vector<TCell>& cells = m_Rows.at(size_t(row)).Cells;
    cells.resize(std::max(cells.size(), size_t(column) + 1));
    cells[size_t(column)] = std::move(cell);
    const QModelIndex changed = index(PositionOf(row), column);
    Q_EMIT dataChanged(changed, changed);
}

std::optional<int> TTableModel::Find(TRowKey key) const
{
    const auto found = m_RowOfKey.find(key.Value);
    return found == m_RowOfKey.end() ? std::nullopt : std::optional(found->second);
}

int TTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_RowAt.size());
}

int TTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_Titles.size());
}

QVariant TTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::TextAlignmentRole)
        return AlignmentOf(section);
    return role == Qt::DisplayRole ? m_Titles.value(section) : QVariant();
}

QVariant TTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = RowAt(index.row());
    const TCell& cell = CellOf(row, index.column());
    switch (role)
    {
    case Qt::DisplayRole:
        return cell.Text;
    case SearchRole:
        return SearchText(cell.Text);
    case Qt::TextAlignmentRole:
        return AlignmentOf(index.column());
    case Qt::DecorationRole:
        return cell.Picture == TPicture::None ? QVariant() : Icon(cell.Picture);
    case Qt::CheckStateRole:
        return cell.Checked ? QVariant(*cell.Checked ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::BackgroundRole:
        return IfValid(cell.Background);
    case Qt::ForegroundRole:
        return IfValid(cell.Background.isValid() && !cell.Foreground.isValid() ? ReadableOn(cell.Background)
                                                                               : cell.Foreground);
    case Qt::ToolTipRole:
        return PlainToolTip(m_Rows[size_t(row)].ToolTip);
    default:
        return {};
    }
}

bool TTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || !flags(index).testFlag(Qt::ItemIsUserCheckable))
        return false;
    const int row = RowAt(index.row());
    m_Rows[size_t(row)].Cells[size_t(index.column())].Checked = value.toInt() == Qt::Checked;
    Q_EMIT dataChanged(index, index);
    return true;
}

Qt::ItemFlags TTableModel::flags(const QModelIndex& index) const
{
    const bool hasCheckBox = index.isValid() && CellOf(RowAt(index.row()), index.column()).Checked.has_value();
    return QAbstractTableModel::flags(index).setFlag(Qt::ItemIsUserCheckable, hasCheckBox);
}

QModelIndexList TTableModel::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                   Qt::MatchFlags flags) const
{
    return MatchAsRead(*this, start, role, value, hits, flags);
}

void TTableModel::sort(int column, Qt::SortOrder order)
{
    m_SortColumn = column;
    m_SortOrder = order;
    Rearrange(0);
}

const TCell& TTableModel::CellOf(int row, int column) const
{
    static const TCell empty;
    const std::vector<TCell>& cells = m_Rows[size_t(row)].Cells;
    return size_t(column) < cells.size() ? cells[size_t(column)] : empty;
}

QVariant TTableModel::AlignmentOf(int column) const
{
    return m_RightAligned.contains(column) ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
}

bool TTableModel::IsBefore(int left, int right) const
{
    const int order = m_SortColumn < 0 ? 0 : Compare(CellOf(left, m_SortColumn), CellOf(right, m_SortColumn));
    return order == 0 ? left < right : (order < 0) == (m_SortOrder == Qt::AscendingOrder);
}

// Puts the rows from the given one on at the end of the view.
void TTableModel::Register(size_t firstRow)
{
    for (size_t row = firstRow; row < m_Rows.size(); ++row)
    {
        m_RowAt.push_back(int(row));
        m_PositionOf.push_back(int(row));
        if (const auto& key = m_Rows[row].Key)
            m_RowOfKey[key->Value] = int(row);
    }
}

void TTableModel::Arrange(size_t alreadyInOrder)
{
    const auto isBefore = [this](int left, int right) { return IsBefore(left, right); };
    const auto middle = m_RowAt.begin() + ptrdiff_t(alreadyInOrder);
    std::sort(middle, m_RowAt.end(), isBefore);

    // Not std::merge: rows whose cells have changed stay where they are, and so may be out of order.
    std::vector<int> merged;
    merged.reserve(m_RowAt.size());
    for (auto older = m_RowAt.begin(), newer = middle; older != middle || newer != m_RowAt.end();)
        merged.push_back(older == middle || (newer != m_RowAt.end() && isBefore(*newer, *older)) ? *newer++ : *older++);
    m_RowAt = std::move(merged);
    NotePositions();
}

// Arranges while the selection stays with its rows.
void TTableModel::Rearrange(size_t alreadyInOrder)
{
    Q_EMIT layoutAboutToBeChanged({}, VerticalSortHint);
    const std::vector<int> rowWasAt = m_RowAt;
    Arrange(alreadyInOrder);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex& held : before)
        after << index(PositionOf(rowWasAt[size_t(held.row())]), held.column());
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, VerticalSortHint);
}

void TTableModel::NotePositions()
{
    m_PositionOf.resize(m_RowAt.size());
    for (size_t position = 0; position < m_RowAt.size(); ++position)
        m_PositionOf[size_t(m_RowAt[position])] = int(position);
}

} // namespace Ui
