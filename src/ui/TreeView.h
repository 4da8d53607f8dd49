// A tree whose selection can be refused before it moves, and that remembers the order in which nodes were selected.
#pragma once

#include <QStyledItemDelegate>
#include <QTreeView>

#include <functional>
#include <vector>

namespace Ui
{

// Paints a caption that holds a device's text and a tail of the station's own (see CaptionPartsRole) with the device's
// text cut to the width, so that the tail stays in full however long the text is. Other nodes paint as usual.
class TCaptionDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // What paint() shows, for an option that initStyleOption has filled.
    QString TextToPaint(const QStyleOptionViewItem& option, const QModelIndex& node) const;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& node) const override;
};

// The operator cannot empty the selection. Nodes that leave the model leave the selection without a call of OnChanged,
// so whoever removes them selects anew. Select through this class, not through setCurrentIndex or the selection model.
class TTreeView : public QTreeView
{
public:
    TTreeView();

    // Asked once for each change, with the node that would get the focus, while the old selection still stands.
    std::function<bool(const QModelIndex&)> MayChange;
    std::function<void()> OnChanged;

    // Lets Ctrl and Shift add siblings of the selected node.
    void SetMultiSelect(bool allowed);

    // In the order of selection.
    QModelIndexList Selected() const;
    // The selected node that was chosen last; invalid without a selection.
    QModelIndex Focused() const;

    // As the operator would, but any nodes may go together; the last gets the focus. False if it was refused.
    bool Select(const QModelIndexList& nodes);
    bool Select(const QModelIndex& node) { return Select(QModelIndexList{node}); }
    // Without asking MayChange and without calling OnChanged.
    void SelectSilently(const QModelIndexList& nodes);

    void selectAll() override {}

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex&, const QEvent*) const override;
    void setSelection(const QRect&, QItemSelectionModel::SelectionFlags) override {}

private:
    using TNodes = std::vector<QPersistentModelIndex>;

    void Choose(const QModelIndex& node, Qt::KeyboardModifiers modifiers);
    void Show(TNodes nodes);
    void PutCursorOnFocused();

    TNodes m_Selected;
    QPersistentModelIndex m_Pressed;
};

} // namespace Ui
