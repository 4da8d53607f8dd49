// A read-only list of records that are held elsewhere. Texts are made only for the rows on screen, so a list of any
// length, or one that changes all the time, costs next to nothing.
#pragma once

#include "ui/Pictures.h"

#include <QTableView>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace Ui
{

// Records are known by their index. New ones are shown at the end; only a click on a header reorders.
class TRecordList : public QTableView
{
public:
    using TSortKey = std::variant<int64_t, QString>;

    struct TColumn
    {
        QString Title;
        // The column starts wide enough for this text.
        QString Sample;
        std::function<QString(int record)> Text;
        // Without one, the column sorts by its text. A key may be a text that only points into the record (as
        // QString::fromRawData makes it), so that a sort copies no long texts: keys are made afresh for each sort and
        // let go of before it returns, so the record need only last that long.
        std::function<TSortKey(int record)> SortKey = {};
    };

    enum class TSorting
    {
        // The list counts as sorted by its first column, and a click on another one sorts that ascending.
        ByValue,
        // Texts, and text keys, compare whatever their case, and each column alternates its own direction, starting
        // with ascending.
        ByText,
    };

    // The name is for screen readers and tests.
    TRecordList(const QString& name, std::vector<TColumn> columns, TSorting sorting = TSorting::ByValue);

    std::function<TPicture(int record)> PictureOf;
    std::function<QColor(int record)> BackgroundOf;
    std::function<QString(int record)> ToolTipOf;
    std::function<void()> OnSelectionChanged;
    // A double click or Return.
    std::function<void(int record)> OnActivated;
    std::function<void()> OnSorted;

    // Shows the records that have been appended.
    void GrowTo(int count);
    // Shows what the record holds now, if it is in sight; one out of sight is drawn when it comes into view.
    void Update(int record);
    // These two are called while the records still exist.
    void Remove(int record);
    void Clear();
    // The records below the count go, wherever their rows are, and the others are numbered from 0 again. Nothing is
    // read from the records that go, so they may be gone already.
    void RemoveFirst(int count);

    int RowCount() const;
    QString TextOf(int record, int column) const;
    // Widens a column, if need be, for a text that its sample did not foresee.
    void Fit(int column, const QString& text);

    std::vector<int> SelectedRecords() const;
    std::optional<int> SelectedRow() const;
    int RecordAt(int row) const;
    void SelectRow(int row);

protected:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class TModel;

    void EventOnColumnClick(int column);
    TSortKey SortKeyOf(int record, int column) const;

    const std::vector<TColumn> m_Columns;
    const TSorting m_Sorting;
    TModel* m_Model;
    // The columns whose next click sorts descending.
    std::vector<bool> m_Ascending;
};

} // namespace Ui
