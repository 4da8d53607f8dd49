// The host page on lab devices in memory, driven as the main window drives it.
#pragma once

#include "app/ModuleFrame.h"
#include "harness/PageTest.h"

#include <QTreeView>

class THostPageFixture : public TPageTest
{
protected:
    void Select(const Intp::TDeviceList& devices)
    {
        Frame.Leave(true);
        if (devices.front()->GetTypeIndex() != m_TypeIndex)
            Frame.BuildPageTree(devices.front());
        m_TypeIndex = devices.front()->GetTypeIndex();
        Host.Select(devices);
        Frame.EventOnTreeChange();
        Frame.Notify(devices.front(), ncSelect, 0);
        Host.Settle();
    }

    void ClickNode(const QString& caption)
    {
        const QModelIndex node = Operator::FindRow(Tree, caption);
        Tree.scrollTo(node);
        Operator::ClickRow(Tree, node);
        Host.Settle();
    }

    QString SelectedNode() const { return Tree.currentIndex().data().toString(); }

    TModuleFrame& Frame = Host.Open<TModuleFrame>();
    QTreeView& Tree = Operator::Find<QTreeView>(Frame, "All Functions");

private:
    int m_TypeIndex = -1;
};
