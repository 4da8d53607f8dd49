// The host page "Devices": the tree of the current device's pages, its front panel, and the selected page.
// It is a page to the main window, and to its own pages what the main window is to it.
#pragma once

#include "pages/Module.h"
#include "pagetree/PageSet.h"
#include "pagetree/PageTree.h"
#include "protocol/Timers.h"

#include <QStandardItemModel>
#include <QWidget>

class TModuleWebPage;

namespace Ui
{
class TTreeView;
}

class TModuleFrame final : public QWidget, public TModule
{
public:
    TModuleFrame();

    QString GetName() const override { return "Devices"; }
    QWidget* GetControl() override { return this; }
    void Notify(Intp::TDevice* device, uint16_t code, uint16_t param) override;
    bool Leave(bool force) override;
    // With full the selected page, and otherwise every page of the tree.
    int Refresh(bool full) override;

    // Replaces the tree by that of the device's type, or of family 0 without a device. No node is selected.
    void BuildPageTree(const Intp::TDevice* device);
    void ClearPageTree();

    // Opens the selected node's page, if there is one, for the current device.
    void EventOnTreeChange();

private:
    struct TNode : TPageNode
    {
        TModule* Module;
    };

    TModule* ModuleFor(const TPageNode& node);
    const TNode* SelectedNode() const;
    bool IsWebNodeSelected() const;
    void NotifySelectedPage(Intp::TDevice* device, uint16_t code, uint16_t param = 0);
    void EventOnTreeClick();
    void SelectFirstNode();
    void SelectPasswordNode();

    TModuleWebPage& WebPage();
    void OpenWebPage(Intp::TDevice* device);
    void OpenWithToken(Intp::TDevice& device);
    void EventOnTokenTimer();

    void ChooseBanner(const Intp::TDevice* device);
    void UpdateWaitPicture();
    bool eventFilter(QObject* watched, QEvent* event) override;

    Ui::TTreeView* m_Tree;
    QWidget* m_BannerArea = new QWidget;
    QWidget* m_PageArea = new QWidget;
    QWidget* m_Wait;

    TPageSet m_Pages;
    TModuleDummy m_Folder{{}}; // stands behind every folder node
    TModule* m_CurrentBanner = nullptr;
    std::vector<TNode> m_Nodes;
    QStandardItemModel m_Model; // each item holds its index in m_Nodes
    bool m_Choosing = false;
    Intp::TTimer m_TokenTimer{[this] { EventOnTokenTimer(); }};
};
