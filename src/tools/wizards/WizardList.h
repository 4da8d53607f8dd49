// A wizard's list of devices. Its order decides what a run does, so sorting and moving rearrange the rows themselves.
#pragma once

#include "protocol/MacAddr.h"
#include "ui/Table.h"

using TMacList = std::vector<Intp::TMacAddr>;

// One for all lists of a wizard: a click on a header starts from the last click in any of them.
struct TWizardSortState
{
    int Column = 0;
    bool Descending = false;
};

// Every row has its device's MAC address as its key.
class TWizardList : public Ui::TTable
{
public:
    using TTable::TTable;

    // From now on a click on a header sorts once. Everything sorts as text, addresses too.
    void SortWith(TWizardSortState& state);

    Intp::TMacAddr MacAt(int row) const { return Intp::TMacAddr(RowAt(row).Key->Mac()); }
    TMacList Macs() const;
    TMacList HighlightedMacs() const;

    // These do nothing for a device without a row.
    void SetPictureOf(Intp::TMacAddr mac, Ui::TPicture picture);
    void SetTextOf(Intp::TMacAddr mac, int column, const QString& text);
    void SetToolTipOf(Intp::TMacAddr mac, const QString& text);

    void ClearPictures();

    // Appends the rows to the other list in reverse order, where they are then the highlighted ones.
    void MoveItems(const TMacList& macs, TWizardList& to);
    void MoveRow(int from, int to);

private:
    Ui::TRows CopyRows() const;
    void Refill(Ui::TRows rows);
    void EventOnColumnClick(int column, TWizardSortState& state);
};
