#include "ui/TreeView.h"

#include "ui/Text.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QStyle>

#include <algorithm>
#include <utility>

namespace Ui
{
namespace
{

QModelIndexList Between(const QModelIndex& first, const QModelIndex& last)
{
    QModelIndexList nodes;
    const int step = first.row() <= last.row() ? 1 : -1;
    for (int row = first.row(); row != last.row() + step; row += step)
        nodes << first.siblingAtRow(row);
    return nodes;
}

// Neighbours share a range, since a selection model searches its ranges for every row that is painted.
QItemSelection RangesOf(const QModelIndexList& nodes)
{
    QItemSelection ranges;
    for (qsizetype first = 0, last = 0; first < nodes.size(); first = ++last)
    {
        const int step = first + 1 < nodes.size() && nodes[first + 1].row() < nodes[first].row() ? -1 : 1;
        while (last + 1 < nodes.size() && nodes[last + 1] == nodes[last].siblingAtRow(nodes[last].row() + step))
            ++last;
        ranges.select(nodes[first], nodes[last]);
    }
    return ranges;
}

} // namespace

QString TCaptionDelegate::TextToPaint(const QStyleOptionViewItem& option, const QModelIndex& node) const
{
    const QStringList parts = node.data(CaptionPartsRole).toStringList();
    // The style cuts a text whose exact width passes its room, so a width rounded to whole pixels would let it cut the
    // tail by a fraction of a pixel.
    const QFontMetricsF metrics(option.font);
    // As the style lays out an item's text.
    const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
    const qreal room = style->subElementRect(QStyle::SE_ItemViewItemText, &option, option.widget).width() - 2 * margin;
    if (parts.size() != 2 || metrics.horizontalAdvance(option.text) <= room)
        return option.text;

    const QString& tail = parts[1];
    // The parts laid out together may take a little more room than each alone.
    qreal nameRoom = room - metrics.horizontalAdvance(tail);
    for (int attempt = 0; attempt < 8; ++attempt, nameRoom -= metrics.averageCharWidth())
    {
        const QString text = Isolated(metrics.elidedText(parts[0], Qt::ElideRight, std::max(nameRoom, 0.0))) + tail;
        if (metrics.horizontalAdvance(text) <= room || nameRoom <= 0)
            return text;
    }
    return Isolated(metrics.elidedText(parts[0], Qt::ElideRight, 0)) + tail;
}

void TCaptionDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& node) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, node);
    item.text = TextToPaint(item, node);
    const QStyle* style = item.widget ? item.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
}

TTreeView::TTreeView()
{
    setItemDelegate(new TCaptionDelegate(this));
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setEditTriggers(NoEditTriggers);
    setIndentation(16);
    connect(this, &QAbstractItemView::pressed, this, [this](const QModelIndex& node) { m_Pressed = node; });
}

void TTreeView::SetMultiSelect(bool allowed)
{
    setSelectionMode(allowed ? ExtendedSelection : SingleSelection);
}

QModelIndexList TTreeView::Selected() const
{
    QModelIndexList nodes;
    for (const QPersistentModelIndex& node : m_Selected)
        if (node.isValid())
            nodes << node;
    return nodes;
}

QModelIndex TTreeView::Focused() const
{
    const auto last =
        std::find_if(m_Selected.rbegin(), m_Selected.rend(), std::mem_fn(&QPersistentModelIndex::isValid));
    return last == m_Selected.rend() ? QModelIndex() : QModelIndex(*last);
}

bool TTreeView::Select(const QModelIndexList& nodes)
{
    if (nodes.isEmpty() || !nodes.last().isValid())
        return false;
    if (nodes == Selected())
        return true;
    // Whoever is asked may change the model.
    TNodes wanted(nodes.begin(), nodes.end());
    if (MayChange && !MayChange(nodes.last()))
        return false;
    Show(std::move(wanted));
    if (OnChanged)
        OnChanged();
    return true;
}

void TTreeView::SelectSilently(const QModelIndexList& nodes)
{
    Show({nodes.begin(), nodes.end()});
}

// The view moves only its cursor; where the cursor went is then taken as a wish.
QItemSelectionModel::SelectionFlags TTreeView::selectionCommand(const QModelIndex&, const QEvent*) const
{
    return QItemSelectionModel::NoUpdate;
}

void TTreeView::mousePressEvent(QMouseEvent* event)
{
    m_Pressed = QModelIndex();
    QTreeView::mousePressEvent(event);
    const QModelIndex node = m_Pressed;
    if (!node.isValid())
        return;
    PutCursorOnFocused();
    if (event->button() == Qt::LeftButton)
        Choose(node, event->modifiers());
    else if (!selectionModel()->isSelected(node))
        Select(node);
}

void TTreeView::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::NoButton)
        QTreeView::mouseMoveEvent(event);
}

void TTreeView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex before = currentIndex();
    QTreeView::keyPressEvent(event);
    const QModelIndex node = currentIndex();
    if (node == before)
        return;
    PutCursorOnFocused();
    const bool isTypedSearch = !event->text().isEmpty();
    Choose(node, isTypedSearch ? Qt::NoModifier : event->modifiers() & Qt::ShiftModifier);
}

void TTreeView::Choose(const QModelIndex& node, Qt::KeyboardModifiers modifiers)
{
    QModelIndexList nodes = Selected();
    const auto isSibling = [&](const QModelIndex& other) { return other.parent() == node.parent(); };
    const bool mayExtend = selectionMode() == ExtendedSelection && !nodes.isEmpty();
    if (mayExtend && modifiers.testFlag(Qt::ShiftModifier) && isSibling(nodes.first()))
        nodes = Between(nodes.first(), node);
    else if (mayExtend && modifiers.testFlag(Qt::ControlModifier) && nodes.contains(node))
        nodes.removeOne(node);
    else if (mayExtend && modifiers.testFlag(Qt::ControlModifier) && isSibling(nodes.last()))
        nodes << node;
    else
        nodes = {node};
    Select(nodes);
}

void TTreeView::Show(TNodes nodes)
{
    m_Selected = std::move(nodes);
    // There is only one column, and asking for whole rows would merge the ranges in quadratic time.
    selectionModel()->select(RangesOf(Selected()), QItemSelectionModel::ClearAndSelect);
    PutCursorOnFocused();
}

void TTreeView::PutCursorOnFocused()
{
    selectionModel()->setCurrentIndex(Focused(), QItemSelectionModel::NoUpdate);
}

} // namespace Ui
