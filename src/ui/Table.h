// A read-only table. Rows are numbered in the order they were filled in; sorting changes only where they are shown.
#pragma once

#include "ui/TableRows.h"

#include <QTableView>

#include <functional>

namespace Ui
{

class TTableModel;

// The look and manners of every read-only list.
void StyleAsList(QTableView& view);

class TTable : public QTableView
{
public:
    // The name is for screen readers and tests.
    TTable(const QString& name, const QStringList& titles);

    // Also called when a refill or a removal takes a selected row away.
    std::function<void()> OnSelectionChanged;
    // A double click or Return.
    std::function<void(int row)> OnActivated;

    // Empties the table.
    void SetTitles(const QStringList& titles);
    // For numbers: titles and cells of these columns keep to the right.
    void AlignRight(int firstColumn, int count = 1);
    // From now on a click on a header sorts. Until the first, rows are sorted by the given column, or not at all.
    void EnableSorting(int column = -1);
    // The same, but each column remembers its direction, and a click on it turns that round.
    void SortWithColumnDirections();
    void EnableMultiSelect() { setSelectionMode(ExtendedSelection); }

    // The sorting stays, and so does the selection of rows that have a key.
    void SetRows(TRows rows);
    void Clear() { SetRows({}); }
    void Append(TRows rows);
    // Later rows move up.
    void Remove(int firstRow, int count = 1);

    // A changed row stays where it is shown, and keeps its key unless it is given another.
    void SetRow(int row, TRow content);
    void SetCell(int row, int column, TCell cell);
    void SetText(int row, int column, const QString& text);
    void SetPicture(int row, TPicture picture, int column = 0);

    int RowCount() const;
    const TRow& RowAt(int row) const;
    const TCell& Cell(int row, int column) const { return RowAt(row).Cells.at(size_t(column)); }
    bool IsChecked(int row, int column = 0) const { return Cell(row, column).Checked.value_or(false); }
    std::optional<int> Find(TRowKey key) const;
    std::vector<int> RowsAsShown() const;

    // In the order shown.
    std::vector<int> SelectedRows() const;
    std::optional<int> SelectedRow() const;
    void Select(int row);

    QSize sizeHint() const override;

protected:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FitTitles();
    void FitRows(const TRows& rows);
    void FitRow(const TRow& row);
    void FitCell(int column, const TCell& cell);
    void Widen(int column, int width);

    TTableModel* m_Model;
    // What each column's content has needed so far. Columns only grow, so they stay calm while values change.
    std::vector<int> m_Widths;
    bool m_Changing = false;
};

} // namespace Ui
