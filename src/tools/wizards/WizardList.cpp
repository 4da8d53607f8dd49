#include "tools/wizards/WizardList.h"

#include <QHeaderView>

#include <numeric>
#include <unordered_set>

using namespace Ui;

void TWizardList::SortWith(TWizardSortState& state)
{
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this, &state](int column) { EventOnColumnClick(column, state); });
}

TMacList TWizardList::Macs() const
{
    TMacList macs;
    for (int row = 0; row < RowCount(); ++row)
        macs.push_back(MacAt(row));
    return macs;
}

TMacList TWizardList::HighlightedMacs() const
{
    TMacList macs;
    for (const int row : SelectedRows())
        macs.push_back(MacAt(row));
    return macs;
}

void TWizardList::SetPictureOf(Intp::TMacAddr mac, TPicture picture)
{
    if (const auto row = Find(mac.Octets()))
        SetPicture(*row, picture);
}

void TWizardList::SetTextOf(Intp::TMacAddr mac, int column, const QString& text)
{
    if (const auto row = Find(mac.Octets()))
        SetText(*row, column, text);
}

void TWizardList::SetToolTipOf(Intp::TMacAddr mac, const QString& text)
{
    if (const auto row = Find(mac.Octets()))
    {
        TRow content = RowAt(*row);
        content.ToolTip = text;
        SetRow(*row, std::move(content));
    }
}

void TWizardList::ClearPictures()
{
    for (int row = 0; row < RowCount(); ++row)
        if (Cell(row, 0).Picture != TPicture::None)
            SetPicture(row, TPicture::None);
}

void TWizardList::MoveItems(const TMacList& macs, TWizardList& to)
{
    const std::unordered_set<Intp::TMacAddr> moving(macs.begin(), macs.end());
    TRows staying;
    TRows arriving;
    for (int row = 0; row < RowCount(); ++row)
        (moving.contains(MacAt(row)) ? arriving : staying).push_back(RowAt(row));
    std::ranges::reverse(arriving);
    Refill(std::move(staying));

    const int firstNew = to.RowCount();
    to.clearSelection();
    to.Append(std::move(arriving));
    if (to.RowCount() == firstNew)
        return;
    const QItemSelection arrived(to.model()->index(firstNew, 0), to.model()->index(to.RowCount() - 1, 0));
    to.selectionModel()->select(arrived, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void TWizardList::MoveRow(int from, int to)
{
    TRows rows = CopyRows();
    TRow moved = std::move(rows.at(size_t(from)));
    moved.Cells.front().Picture = TPicture::None;
    rows.erase(rows.begin() + from);
    rows.insert(rows.begin() + to, std::move(moved));
    Refill(std::move(rows));
}

TRows TWizardList::CopyRows() const
{
    TRows rows;
    for (int row = 0; row < RowCount(); ++row)
        rows.push_back(RowAt(row));
    return rows;
}

void TWizardList::Refill(TRows rows)
{
    clearSelection();
    SetRows(std::move(rows));
}

void TWizardList::EventOnColumnClick(int column, TWizardSortState& state)
{
    state = {.Column = column, .Descending = column == state.Column && !state.Descending};

    std::vector<int> order(static_cast<size_t>(RowCount()));
    std::iota(order.begin(), order.end(), 0);
    std::ranges::sort(order, [&](int left, int right) {
        const int result = Cell(left, column).Text.compare(Cell(right, column).Text, Qt::CaseInsensitive);
        return result == 0 ? left < right : (result > 0) == state.Descending;
    });

    TRows rows;
    for (const int row : order)
        rows.push_back(RowAt(row));
    SetRows(std::move(rows));
}
