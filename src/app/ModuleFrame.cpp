#include "app/ModuleFrame.h"

#include "pages/ModuleCallback.h"
#include "pages/PageSettings.h"
#include "pages/system/web/ModuleWebPage.h"
#include "protocol/TypeWord.h"
#include "ui/Layout.h"
#include "ui/Pictures.h"
#include "ui/Spinner.h"
#include "ui/TreeView.h"

#include <QEvent>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

using namespace Intp;
using namespace std::chrono_literals;
using TKind = TPageNode::TKind;
using TLocation = TModuleWebPage::TLocation;

namespace
{

constexpr int NodeIndexRole = Qt::UserRole;
constexpr int TreeWidth = 230;
constexpr int BannerHeight = 138;

// These devices' web servers cannot be used before the password has been changed.
bool NeedsNewPassword(const TDevice& device)
{
    const std::string& password = device.GetPassword();
    if (device.GetName() == "Lumbrey")
        return password == ModuleCallback().GetPageSettings().FactoryPassword;
    return device.GetName() == "Tabbish" && password.find_first_of("@:") != std::string::npos;
}

// Gives the module's control its place, hidden until the module shows it.
void Place(TModule& module, QWidget& area)
{
    QWidget* control = module.GetControl();
    if (!control || control->parentWidget() == &area)
        return;
    area.layout()->addWidget(control);
    control->hide();
}

// A page that needs more room than there is scrolls, rather than forcing the window to grow.
QWidget* Scrolling(QWidget* content)
{
    auto* scroller = new QScrollArea;
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidgetResizable(true);
    scroller->setWidget(content);
    return scroller;
}

} // namespace

TModuleFrame::TModuleFrame() : m_Tree(new Ui::TTreeView), m_Wait(new Ui::TSpinner)
{
    m_Tree->setModel(&m_Model);
    m_Tree->SetMultiSelect(false);
    m_Tree->setMinimumWidth(200);
    m_Tree->MayChange = [this](const QModelIndex&) { return !SelectedNode() || SelectedNode()->Module->Leave(false); };
    m_Tree->OnChanged = [this] { EventOnTreeChange(); };
    connect(m_Tree, &QAbstractItemView::clicked, this, &TModuleFrame::EventOnTreeClick);

    for (QWidget* area : {m_BannerArea, m_PageArea})
        (new QVBoxLayout(area))->setContentsMargins({});
    m_BannerArea->setMinimumHeight(BannerHeight);
    m_BannerArea->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_PageArea->layout()->addWidget(Ui::Growing(m_Wait));
    m_Wait->hide();

    auto* splitter = new QSplitter;
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(8);
    splitter->addWidget(Ui::Column{"All Functions:", m_Tree}.ToWidget());
    splitter->addWidget(Ui::Column{m_BannerArea, Scrolling(m_PageArea)}.ToWidget());
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({TreeWidth, TreeWidth});
    Ui::Column{Ui::Growing(splitter)}.Fill(this);
    hide();

    m_TokenTimer.Start(1s);
}

void TModuleFrame::Notify(TDevice* device, uint16_t code, uint16_t param)
{
    const bool showsBanner = ModuleCallback().GetPageSettings().StateBannerEnabled;
    m_BannerArea->setVisible(showsBanner);
    show();

    if (code == ncSelect)
        ChooseBanner(device);
    if (m_CurrentBanner)
        m_CurrentBanner->Notify(device, code, param);
    NotifySelectedPage(device, code, param);
    if (m_CurrentBanner && !showsBanner)
        m_CurrentBanner->Leave(true);
}

bool TModuleFrame::Leave(bool force)
{
    if (SelectedNode() && !SelectedNode()->Module->Leave(force))
        return false;
    if (m_CurrentBanner)
        m_CurrentBanner->Leave(force);
    hide();
    return true;
}

int TModuleFrame::Refresh(bool full)
{
    if (full)
        return SelectedNode() ? SelectedNode()->Module->Refresh(true) : 0;
    int started = 0;
    for (const TNode& node : m_Nodes)
        started += node.Module->Refresh(false);
    return started;
}

void TModuleFrame::BuildPageTree(const TDevice* device)
{
    ClearPageTree();
    const int typeWord = device ? device->GetType() : 0;
    m_Pages.PrepareFor(typeWord);

    const QIcon folder = Ui::Icon(Ui::TPicture::Folder);
    const QIcon page = Ui::Icon(Ui::TPicture::Page);

    QList<QStandardItem*> topLevel;
    std::vector<QStandardItem*> ancestors;
    for (TPageNode& node : PageTreeOf(typeWord))
    {
        const auto depth = static_cast<size_t>(node.Depth);
        ancestors.resize(std::min(ancestors.size(), depth));
        TModule* module = ModuleFor(node);
        if (!module || ancestors.size() < depth)
            continue;

        auto* item =
            new QStandardItem(node.Kind == TKind::Folder ? folder : page, QString::fromStdString(node.Caption));
        item->setData(static_cast<int>(m_Nodes.size()), NodeIndexRole);
        m_Nodes.push_back({std::move(node), module});
        if (ancestors.empty())
            topLevel << item;
        else
            ancestors.back()->appendRow(item);
        ancestors.push_back(item);
    }
    for (QStandardItem* item : topLevel)
        m_Model.appendRow(item);
    m_Tree->expand(m_Model.index(0, 0));
}

void TModuleFrame::ClearPageTree()
{
    if (SelectedNode())
        SelectedNode()->Module->Leave(true);
    m_Model.clear();
    m_Nodes.clear();
    m_Wait->hide();
}

void TModuleFrame::EventOnTreeChange()
{
    // Opening a page may select another node, and it changes the device's state, on which the main window calls again.
    if (m_Choosing)
        return;
    TDevice* device = ModuleCallback().GetCurrentDevice();
    if (IsWebNodeSelected())
    {
        const QScopedValueRollback choosing(m_Choosing, true);
        OpenWebPage(device);
    }
    NotifySelectedPage(device, ncSelect);
}

TModule* TModuleFrame::ModuleFor(const TPageNode& node)
{
    if (node.Kind == TKind::Folder)
        return &m_Folder;
    TModule* module = node.Kind == TKind::Web ? &WebPage() : m_Pages.Page(node.Target);
    if (module)
    {
        Place(*module, *m_PageArea);
        module->GetControl()->installEventFilter(this);
    }
    return module;
}

const TModuleFrame::TNode* TModuleFrame::SelectedNode() const
{
    const QModelIndex selected = m_Tree->Focused();
    return selected.isValid() ? &m_Nodes.at(selected.data(NodeIndexRole).toUInt()) : nullptr;
}

bool TModuleFrame::IsWebNodeSelected() const
{
    return SelectedNode() && SelectedNode()->Kind == TKind::Web;
}

void TModuleFrame::NotifySelectedPage(TDevice* device, uint16_t code, uint16_t param)
{
    if (const TNode* node = SelectedNode())
    {
        // A page that waits for replies shows itself when the current device's has come.
        if (code == ncSelect && node->Module->Refresh(true) > 0)
            node->Module->GetControl()->hide();
        else
            node->Module->Notify(device, code, param);
    }
    UpdateWaitPicture();
}

void TModuleFrame::EventOnTreeClick()
{
    TDevice* device = ModuleCallback().GetCurrentDevice();
    if (device && !device->IsLogin())
        SelectFirstNode();
    NotifySelectedPage(device, ncSelect);
}

// In most trees the login list.
void TModuleFrame::SelectFirstNode()
{
    m_Tree->Select(m_Model.index(0, 0));
}

void TModuleFrame::SelectPasswordNode()
{
    if (const QList<QStandardItem*> topLevel = m_Model.findItems("Admin Password"); !topLevel.isEmpty())
        m_Tree->Select(topLevel.first()->index());
}

TModuleWebPage& TModuleFrame::WebPage()
{
    return static_cast<TModuleWebPage&>(*m_Pages.Page("TModuleWebPage"));
}

void TModuleFrame::OpenWebPage(TDevice* device)
{
    WebPage().SetPage(QString::fromStdString(SelectedNode()->Target), SelectedNode()->MultiSetting);
    if (device && NeedsNoLogin(device->GetType()))
        return OpenWithToken(*device);
    if (device && device->IsLogin() && !NeedsNewPassword(*device))
        return WebPage().NavigatePage(*device);

    if (device && device->IsLogin())
        SelectPasswordNode();
    else if (device)
        SelectFirstNode();
    if (IsWebNodeSelected())
        WebPage().ShowBlank();
}

// Without a token the operator first logs in on the device's own page, which stays if it is already there.
void TModuleFrame::OpenWithToken(TDevice& device)
{
    const bool hasToken = !device.GetWebUrl().empty();
    device.SetWebRefresh(!hasToken);
    if (hasToken || WebPage().CheckRelogin(device) == TLocation::Elsewhere)
        WebPage().NavigateGambit(device, device.GetWebUrl());
}

void TModuleFrame::EventOnTokenTimer()
{
    TDevice* device = IsWebNodeSelected() ? ModuleCallback().GetCurrentDevice() : nullptr;
    if (!device || !NeedsNoLogin(device->GetType()))
        return;

    const TLocation location = WebPage().CheckRelogin(*device);
    if (location == TLocation::ReloginPage)
    {
        device->SetWebUrl({});
        device->SetWebRefresh(true);
    }
    else if (device->GetWebUrl().empty())
        device->SetWebUrl(WebPage().GetGambit());
    else if (device->GetWebRefresh())
        EventOnTreeChange();
}

void TModuleFrame::ChooseBanner(const TDevice* device)
{
    TModule* banner = m_Pages.Banner(device ? device->GetTypeIndex() : TDeviceType::Unknown);
    if (m_CurrentBanner && m_CurrentBanner != banner)
        m_CurrentBanner->Leave(true);
    m_CurrentBanner = banner;
    if (!banner)
        return;
    Place(*banner, *m_BannerArea);
    banner->Refresh(false);
}

// It stands in for the selected page while that is hidden.
void TModuleFrame::UpdateWaitPicture()
{
    const QWidget* control = SelectedNode() ? SelectedNode()->Module->GetControl() : nullptr;
    m_Wait->setVisible(control && control->isHidden());
}

bool TModuleFrame::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::ShowToParent)
        UpdateWaitPicture();
    return false;
}
