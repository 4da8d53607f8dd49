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

// Reads a text as its case-folded form would read, a code unit at a time, leaving out the marks that set its direction.
class TFoldedText
{
public:
    static constexpr int End = -1;

    explicit TFoldedText(QStringView text) : m_Text(text) {}

    int Next()
    {
        if (m_Pending != 0)
            return std::exchange(m_Pending, 0);
        while (m_At < m_Text.size())
        {
            const char16_t unit = m_Text[m_At++].unicode();
            if (unit < 0x80)
                return unit >= 'A' && unit <= 'Z' ? unit - 'A' + 'a' : unit;
            char32_t point = unit;
            if (QChar::isHighSurrogate(unit) && m_At < m_Text.size() && m_Text[m_At].isLowSurrogate())
                point = QChar::surrogateToUcs4(unit, m_Text[m_At++].unicode());
            if (IsBidiControl(point))
                continue;
            point = QChar::toCaseFolded(point);
            if (!QChar::requiresSurrogates(point))
                return int(point);
            m_Pending = QChar::lowSurrogate(point);
            return QChar::highSurrogate(point);
        }
        return End;
    }

private:
    QStringView m_Text;
    qsizetype m_At = 0;
    // The second half of a folded character.
    char16_t m_Pending = 0;
};

bool HasHalfPair(QStringView text)
{
    for (qsizetype at = 0; at < text.size(); ++at)
        if (text[at].isSurrogate())
        {
            if (!text[at].isHighSurrogate() || at + 1 == text.size() || !text[at + 1].isLowSurrogate())
                return true;
            ++at;
        }
    return false;
}

// Orders texts as their case-folded search texts would order, without making those texts.
int CompareFolded(QStringView left, QStringView right)
{
    // What both begin with folds alike, but a pair of surrogates must not be split.
    qsizetype same = std::ranges::mismatch(left, right).in1 - left.begin();
    if (same > 0 && left[same - 1].isHighSurrogate())
        --same;
    TFoldedText leftFolded(left.sliced(same));
    TFoldedText rightFolded(right.sliced(same));
    for (;;)
        if (const int unit = leftFolded.Next(), other = rightFolded.Next(); unit != other || unit == TFoldedText::End)
            return unit - other;
}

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
    void sort(int column, Qt::SortOrder sortOrder) override
    {
        std::vector<TSortKey> keys;
        keys.reserve(size_t(rowCount()));
        for (int record = 0; record < rowCount(); ++record)
            keys.push_back(m_List.SortKeyOf(record, column));

        const auto compare = [byText = m_List.m_Sorting == TSorting::ByText](const TSortKey& left,
                                                                             const TSortKey& right) {
            const auto* leftText = std::get_if<QString>(&left);
            const auto* rightText = std::get_if<QString>(&right);
            if (byText && leftText && rightText)
                return CompareFolded(*leftText, *rightText);
            return left == right ? 0 : left < right ? -1 : 1;
        };
        Rearrange([&] {
            std::ranges::sort(m_RecordAt, [&](size_t left, size_t right) {
                const int order = compare(keys[left], keys[right]);
                if (order == 0)
                    return m_RowOf[left] < m_RowOf[right];
                return (order < 0) == (sortOrder == Qt::AscendingOrder);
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
    const auto& key = m_Columns[size_t(column)].SortKey;
    if (m_Sorting == TSorting::ByValue)
        return key ? key(record) : SearchText(TextOf(record, column));
    // Texts that sort whatever their case are compared as they are, and fold as they compare. Folding a whole text
    // turns some halves of surrogate pairs into replacement characters, so a text with such a half is folded first.
    TSortKey sortKey = key ? key(record) : TextOf(record, column);
    if (auto* text = std::get_if<QString>(&sortKey); text && HasHalfPair(*text))
        *text = SearchText(*text).toCaseFolded();
    return sortKey;
}

} // namespace Ui
