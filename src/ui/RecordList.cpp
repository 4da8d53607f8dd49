#include "ui/RecordList.h"

#include "ui/Table.h"
#include "ui/Text.h"

#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>

namespace Ui
{
namespace
{

constexpr int CellPadding = 16;
constexpr int PictureRoom = 24;

} // namespace

class TRecordList::TModel : public QAbstractTableModel
{
public:
    explicit TModel(TRecordList& list) : QAbstractTableModel(&list), m_List(list) {}

    int RecordAt(int row) const { return m_RecordAt.at(size_t(row)); }
    int RowOf(int record) const { return m_RowOf.at(size_t(record)); }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_RecordAt.size());
    }

    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_List.m_Columns.size());
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        const bool isTitle = orientation == Qt::Horizontal && role == Qt::DisplayRole && section < columnCount();
        return isTitle ? m_List.m_Columns[size_t(section)].Title : QVariant();
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const int record = RecordAt(index.row());
        if (role == Qt::DisplayRole)
            return m_List.TextOf(record, index.column());
        if (role == SearchRole)
            return SearchText(m_List.TextOf(record, index.column()));
        if (role == Qt::DecorationRole && index.column() == 0 && m_List.PictureOf)
            return Icon(m_List.PictureOf(record));
        if (role == Qt::ToolTipRole && m_List.ToolTipOf)
            return PlainToolTip(m_List.ToolTipOf(record));
        if ((role == Qt::BackgroundRole || role == Qt::ForegroundRole) && m_List.BackgroundOf)
            if (const QColor background = m_List.BackgroundOf(record); background.isValid())
                return role == Qt::BackgroundRole ? background : ReadableOn(background);
        return {};
    }

    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                          Qt::MatchFlags flags) const override
    {
        return MatchAsRead(*this, start, role, value, hits, flags);
    }

    void GrowTo(int count)
    {
        if (count <= rowCount())
            return;
        beginInsertRows({}, rowCount(), count - 1);
        for (int record = rowCount(); record < count; ++record)
        {
            m_RecordAt.push_back(record);
            m_RowOf.push_back(record);
        }
        endInsertRows();
    }

    void Remove(int record)
    {
        const int row = RowOf(record);
        beginRemoveRows({}, row, row);
        m_RecordAt.erase(m_RecordAt.begin() + row);
        for (int& other : m_RecordAt)
            other -= other > record ? 1 : 0;
        NoteRows();
        endRemoveRows();
    }

    void RemoveFirst(int count)
    {
        const auto leaving = [count](int record) { return record < count; };
        // They go in one step from the top, where an unsorted list has them already.
        if (!std::all_of(m_RecordAt.begin(), m_RecordAt.begin() + count, leaving))
            Rearrange([&] {
                std::vector<int> order;
                std::ranges::copy_if(m_RecordAt, std::back_inserter(order), leaving);
                std::ranges::remove_copy_if(m_RecordAt, std::back_inserter(order), leaving);
                m_RecordAt = std::move(order);
            });
        beginRemoveRows({}, 0, count - 1);
        m_RecordAt.erase(m_RecordAt.begin(), m_RecordAt.begin() + count);
        for (int& record : m_RecordAt)
            record -= count;
        NoteRows();
        endRemoveRows();
    }

    void Clear()
    {
        beginResetModel();
        m_RecordAt.clear();
        m_RowOf.clear();
        endResetModel();
    }

    // Equal records keep their order, and the selection stays with its records.
    void sort(int column, Qt::SortOrder order) override
    {
        std::vector<TSortKey> keys;
        for (int record = 0; record < rowCount(); ++record)
            keys.push_back(m_List.SortKeyOf(record, column));

        Rearrange([&] {
            std::ranges::sort(m_RecordAt, [&](size_t left, size_t right) {
                if (keys[left] == keys[right])
                    return m_RowOf[left] < m_RowOf[right];
                return (keys[left] < keys[right]) == (order == Qt::AscendingOrder);
            });
        });
    }

private:
    // Reorders the rows and moves the selection and the current row with their records.
    void Rearrange(const std::function<void()>& reorder)
    {
        Q_EMIT layoutAboutToBeChanged({}, VerticalSortHint);
        const std::vector<int> recordWasAt = m_RecordAt;
        reorder();
        NoteRows();
        const QModelIndexList held = persistentIndexList();
        QModelIndexList moved;
        for (const QModelIndex& cell : held)
            moved << index(RowOf(recordWasAt[size_t(cell.row())]), cell.column());
        changePersistentIndexList(held, moved);
        Q_EMIT layoutChanged({}, VerticalSortHint);
    }

    void NoteRows()
    {
        m_RowOf.resize(m_RecordAt.size());
        for (int row = 0; row < rowCount(); ++row)
            m_RowOf[size_t(RecordAt(row))] = row;
    }

    const TRecordList& m_List;
    std::vector<int> m_RecordAt;
    std::vector<int> m_RowOf;
};

TRecordList::TRecordList(const QString& name, std::vector<TColumn> columns, TSorting sorting)
    : m_Columns(std::move(columns)), m_Sorting(sorting), m_Model(new TModel(*this)), m_Ascending(m_Columns.size())
{
    setAccessibleName(name);
    setModel(m_Model);
    StyleAsList(*this);
    m_Ascending.front() = sorting == TSorting::ByValue;
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    horizontalHeader()->setSortIndicatorShown(true);
    for (int column = 0; column < m_Model->columnCount(); ++column)
    {
        setColumnWidth(column, horizontalHeader()->sectionSizeHint(column));
        Fit(column, m_Columns[size_t(column)].Sample);
    }
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TRecordList::EventOnColumnClick);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (OnActivated)
            OnActivated(RecordAt(index.row()));
    });
}

void TRecordList::GrowTo(int count)
{
    m_Model->GrowTo(count);
}

void TRecordList::Update(int record)
{
    const int row = m_Model->RowOf(record);
    const int lastInSight = rowAt(viewport()->height() - 1);
    if (isVisible() && row >= rowAt(0) && (lastInSight < 0 || row <= lastInSight))
        Q_EMIT m_Model->dataChanged(m_Model->index(row, 0), m_Model->index(row, m_Model->columnCount() - 1));
}

void TRecordList::Remove(int record)
{
    m_Model->Remove(record);
}

void TRecordList::RemoveFirst(int count)
{
    if (count > 0)
        m_Model->RemoveFirst(std::min(count, RowCount()));
}

void TRecordList::Clear()
{
    if (RowCount() > 0)
        m_Model->Clear();
}

int TRecordList::RowCount() const
{
    return m_Model->rowCount();
}

QString TRecordList::TextOf(int record, int column) const
{
    return m_Columns.at(size_t(column)).Text(record);
}

void TRecordList::Fit(int column, const QString& text)
{
    const int width = fontMetrics().horizontalAdvance(text) + CellPadding + (column == 0 ? PictureRoom : 0);
    if (width > columnWidth(column))
        setColumnWidth(column, width);
}

std::vector<int> TRecordList::SelectedRecords() const
{
    std::vector<int> records;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        records.push_back(RecordAt(index.row()));
    return records;
}

std::optional<int> TRecordList::SelectedRow() const
{
    const QItemSelection selection = selectionModel()->selection();
    return selection.isEmpty() ? std::nullopt : std::optional(selection.first().top());
}

int TRecordList::RecordAt(int row) const
{
    return m_Model->RecordAt(row);
}

void TRecordList::SelectRow(int row)
{
    selectionModel()->setCurrentIndex(m_Model->index(row, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TRecordList::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTableView::selectionChanged(selected, deselected);
    if (OnSelectionChanged)
        OnSelectionChanged();
}

void TRecordList::keyPressEvent(QKeyEvent* event)
{
    const auto row = SelectedRow();
    if (row && OnActivated && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))
        OnActivated(RecordAt(*row));
    else
        QTableView::keyPressEvent(event);
}

void TRecordList::EventOnColumnClick(int column)
{
    const bool ascending = !m_Ascending[size_t(column)];
    if (m_Sorting == TSorting::ByValue)
        m_Ascending.assign(m_Columns.size(), false);
    m_Ascending[size_t(column)] = ascending;

    const Qt::SortOrder order = ascending ? Qt::AscendingOrder : Qt::DescendingOrder;
    horizontalHeader()->setSortIndicator(column, order);
    m_Model->sort(column, order);
    if (OnSorted)
        OnSorted();
}

TRecordList::TSortKey TRecordList::SortKeyOf(int record, int column) const
{
    if (const auto& key = m_Columns[size_t(column)].SortKey)
        return key(record);
    const QString text = SearchText(TextOf(record, column));
    return m_Sorting == TSorting::ByText ? text.toCaseFolded() : text;
}

} // namespace Ui
