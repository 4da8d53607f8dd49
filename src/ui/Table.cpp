#include "ui/Table.h"

#include "ui/TableModel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>

#include <algorithm>
#include <map>

namespace Ui
{
namespace
{

constexpr int CellPadding = 20;
constexpr int PictureRoom = 28;
constexpr int WidestColumn = 480;
constexpr size_t RowsMeasured = 64;

} // namespace

void StyleAsList(QTableView& view)
{
    view.setSelectionBehavior(QTableView::SelectRows);
    view.setSelectionMode(QTableView::SingleSelection);
    view.setEditTriggers(QTableView::NoEditTriggers);
    view.setTabKeyNavigation(false);
    view.setWordWrap(false);
    view.setShowGrid(false);
    view.setAlternatingRowColors(true);
    view.setHorizontalScrollMode(QTableView::ScrollPerPixel);
    view.verticalHeader()->hide();
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.verticalHeader()->setDefaultSectionSize(view.fontMetrics().height() + 8);
    view.horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    view.horizontalHeader()->setHighlightSections(false);
    view.horizontalHeader()->setStretchLastSection(true);
    // A press on a header would select its column.
    QObject::disconnect(view.horizontalHeader(), &QHeaderView::sectionPressed, &view, nullptr);
}

TTable::TTable(const QString& name, const QStringList& titles) : m_Model(new TTableModel(this))
{
    setAccessibleName(name);
    setModel(m_Model);
    StyleAsList(*this);
    SetTitles(titles);

    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (OnActivated)
            OnActivated(m_Model->RowAt(index.row()));
    });
}

void TTable::SetTitles(const QStringList& titles)
{
    Clear();
    m_Model->SetTitles(titles);
    m_Widths.assign(size_t(titles.size()), 0);
    FitTitles();
}

void TTable::AlignRight(int firstColumn, int count)
{
    for (int column = firstColumn; column < firstColumn + count; ++column)
        m_Model->AlignRight(column);
    // A stretched last column would carry its numbers far away from the others.
    if (firstColumn + count == m_Model->columnCount())
        horizontalHeader()->setStretchLastSection(false);
}

void TTable::EnableSorting(int column)
{
    horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
    setSortingEnabled(true);
    FitTitles();
}

void TTable::SortWithColumnDirections()
{
    EnableSorting();
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this, clicks = std::map<int, int>()](int column) mutable {
                const bool ascending = clicks[column]++ % 2 == 0;
                horizontalHeader()->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
            });
}

void TTable::SetRows(TRows rows)
{
    const std::vector<int> selected = SelectedRows();
    std::vector<TRowKey> keys;
    for (const int row : selected)
        if (RowAt(row).Key)
            keys.push_back(*RowAt(row).Key);

    QItemSelection kept;
    {
        const QScopedValueRollback changing(m_Changing, true);
        m_Model->SetRows(std::move(rows));
        FitRows(m_Model->Rows());
        for (const TRowKey key : keys)
            if (const auto row = Find(key))
                kept.select(m_Model->index(m_Model->PositionOf(*row), 0),
                            m_Model->index(m_Model->PositionOf(*row), m_Model->columnCount() - 1));
        if (!kept.isEmpty())
        {
            // The operator may have scrolled away from the selection.
            setAutoScroll(false);
            selectionModel()->setCurrentIndex(kept.first().topLeft(), QItemSelectionModel::NoUpdate);
            selectionModel()->select(kept, QItemSelectionModel::Select);
            setAutoScroll(true);
        }
    }
    if (size_t(kept.size()) != selected.size() && OnSelectionChanged)
        OnSelectionChanged();
}

void TTable::Append(TRows rows)
{
    FitRows(rows);
    m_Model->Append(std::move(rows));
}

void TTable::Remove(int firstRow, int count)
{
    const size_t selected = SelectedRows().size();
    {
        const QScopedValueRollback changing(m_Changing, true);
        // With single selection the view would select a neighbour that the operator never chose.
        if (const auto row = SelectedRow(); selected == 1 && row >= firstRow && row < firstRow + count)
            selectionModel()->clear();
        m_Model->Remove(firstRow, count);
    }
    if (SelectedRows().size() != selected && OnSelectionChanged)
        OnSelectionChanged();
}

void TTable::SetRow(int row, TRow content)
{
    FitRow(content);
    m_Model->SetRow(row, std::move(content));
}

void TTable::SetCell(int row, int column, TCell cell)
{
    FitCell(column, cell);
    m_Model->SetCell(row, column, std::move(cell));
}

void TTable::SetText(int row, int column, const QString& text)
{
    TCell cell = Cell(row, column);
    cell.Text = text;
    SetCell(row, column, std::move(cell));
}

void TTable::SetPicture(int row, TPicture picture, int column)
{
    TCell cell = Cell(row, column);
    cell.Picture = picture;
    SetCell(row, column, std::move(cell));
}

int TTable::RowCount() const
{
    return m_Model->rowCount();
}

const TRow& TTable::RowAt(int row) const
{
    return m_Model->Rows().at(size_t(row));
}

std::optional<int> TTable::Find(TRowKey key) const
{
    return m_Model->Find(key);
}

std::vector<int> TTable::RowsAsShown() const
{
    std::vector<int> rows;
    rows.reserve(size_t(RowCount()));
    for (int position = 0; position < RowCount(); ++position)
        rows.push_back(m_Model->RowAt(position));
    return rows;
}

std::vector<int> TTable::SelectedRows() const
{
    std::vector<int> rows;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        for (int position = range.top(); range.isValid() && position <= range.bottom(); ++position)
            rows.push_back(position);
    std::ranges::sort(rows);
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int& row : rows)
        row = m_Model->RowAt(row);
    return rows;
}

std::optional<int> TTable::SelectedRow() const
{
    const std::vector<int> rows = SelectedRows();
    return rows.empty() ? std::nullopt : std::optional(rows.front());
}

void TTable::Select(int row)
{
    selectionModel()->setCurrentIndex(m_Model->index(m_Model->PositionOf(row), 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QSize TTable::sizeHint() const
{
    int width = 2 * frameWidth() + CellPadding;
    for (const int column : m_Widths)
        width += column;
    return {width, QTableView::sizeHint().height()};
}

void TTable::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTableView::selectionChanged(selected, deselected);
    if (!m_Changing && OnSelectionChanged)
        OnSelectionChanged();
}

void TTable::keyPressEvent(QKeyEvent* event)
{
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (const auto row = SelectedRow(); isReturn && row && OnActivated)
        OnActivated(*row);
    else
        QTableView::keyPressEvent(event);
}

void TTable::FitTitles()
{
    for (int column = 0; column < m_Model->columnCount(); ++column)
        Widen(column, horizontalHeader()->sectionSizeHint(column) + CellPadding / 2);
}

void TTable::FitRows(const TRows& rows)
{
    for (size_t row = 0; row < rows.size(); row += rows.size() / RowsMeasured + 1)
        FitRow(rows[row]);
}

void TTable::FitRow(const TRow& row)
{
    for (size_t column = 0; column < std::min(row.Cells.size(), m_Widths.size()); ++column)
        FitCell(int(column), row.Cells[column]);
}

void TTable::FitCell(int column, const TCell& cell)
{
    const int pictures = int(cell.Picture != TPicture::None) + int(cell.Checked.has_value());
    const int width = fontMetrics().horizontalAdvance(cell.Text) + pictures * PictureRoom + CellPadding;
    Widen(column, std::min(width, WidestColumn));
}

void TTable::Widen(int column, int width)
{
    if (int& needed = m_Widths.at(size_t(column)); width > needed)
    {
        needed = width;
        setColumnWidth(column, width);
    }
}

} // namespace Ui
