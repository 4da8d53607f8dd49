#include "pages/system/IpPlanTree.h"

#include "ui/Pictures.h"
#include "ui/Text.h"

#include <QHeaderView>
#include <QScopedValueRollback>
#include <QScrollBar>

using namespace Ui;

namespace
{

constexpr int IdentityRole = Qt::UserRole;
constexpr int PlanIndexRole = Qt::UserRole + 1;

TPicture PictureOf(TIpPlan::TState state)
{
    switch (state)
    {
    case TIpPlan::TState::Planned:
        return TPicture::Done;
    case TIpPlan::TState::AddressInUse:
        return TPicture::DoneWithWarning;
    case TIpPlan::TState::NoAddressLeft:
        return TPicture::Failed;
    case TIpPlan::TState::Unchanged:
        break;
    }
    return TPicture::Device;
}

} // namespace

TIpPlanTree::TIpPlanTree()
{
    setAccessibleName("Devices");
    setHeaderHidden(true);
    setUniformRowHeights(true);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!m_Refilling && OnSelectionChanged)
            OnSelectionChanged();
    });
}

void TIpPlanTree::Show(const std::vector<TIpPlan>& plans)
{
    const QScopedValueRollback refilling(m_Refilling, true);
    const QVariant selected = selectedItems().isEmpty() ? QVariant() : selectedItems().first()->data(0, IdentityRole);
    const int scrolledTo = verticalScrollBar()->value();
    clear();

    QTreeWidgetItem* toSelect = nullptr;
    const auto newNode = [&](const QString& identity, const QString& text, TPicture picture) {
        auto* node = new QTreeWidgetItem({text});
        node->setIcon(0, Icon(picture));
        node->setData(0, IdentityRole, identity);
        if (selected == identity)
            toSelect = node;
        return node;
    };

    QList<QTreeWidgetItem*> groups;
    for (size_t index = 0; index < plans.size(); ++index)
    {
        const TIpPlan& plan = plans[index];
        if (index == 0 || plan.CurrentIp != plans[index - 1].CurrentIp)
            groups << newNode(IpText(plan.CurrentIp), IpText(plan.CurrentIp), TPicture::Devices);
        QTreeWidgetItem* node =
            newNode(MacText(plan.Mac.Octets()), QString::fromStdString(plan.Text()), PictureOf(plan.State));
        node->setData(0, PlanIndexRole, uint(index));
        groups.last()->addChild(node);
    }
    addTopLevelItems(groups);
    expandAll();
    verticalScrollBar()->setValue(scrolledTo);
    if (toSelect)
        setCurrentItem(toSelect);
}

void TIpPlanTree::SelectFirstDevice()
{
    const QScopedValueRollback refilling(m_Refilling, true);
    if (topLevelItemCount() > 0)
        setCurrentItem(topLevelItem(0)->child(0));
}

std::optional<size_t> TIpPlanTree::SelectedPlan() const
{
    const QList<QTreeWidgetItem*> nodes = selectedItems();
    if (nodes.isEmpty() || !nodes.first()->parent())
        return std::nullopt;
    return nodes.first()->data(0, PlanIndexRole).toUInt();
}
