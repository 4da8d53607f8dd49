#include "app/tree/MainTree.h"

#include "ui/Layout.h"

using namespace Intp;
using namespace Ui;

TMainTree::TMainTree(const Filter::TFilterServer& filter)
    : m_Filter(filter),
      m_Model(filter),
      m_TreeSort(new TComboBox({"None", "Model", "IP Address", "Subnet", "Local/Remote"},
                               [this] { EventOnTreeSortChange(); })),
      m_Tree(Named("Main tree", new TTreeView))
{
    m_TreeSort->SetCode(static_cast<int>(TSortMode::Model));
    m_Tree->setModel(&m_Model);
    m_Tree->setRootIsDecorated(false);
    m_Tree->SetMultiSelect(true);
    m_Tree->MayChange = [this](const QModelIndex&) { return !GetSelectedPage() || GetSelectedPage()->Leave(false); };
    m_Tree->OnChanged = [this] { EventOnTreeChange(); };

    setMinimumWidth(200);
    Column{Row{"&Sort Devices By:", Wide(m_TreeSort)}, Growing(m_Tree)}.Fill(this);
}

void TMainTree::NotifyPage(TDevice* device, uint16_t code, uint16_t param) const
{
    if (TModule* page = GetSelectedPage())
        page->Notify(device, code, param);
}

bool TMainTree::SelectPage(const QString& path)
{
    QModelIndex node = m_Model.index(0, 0);
    for (const QString& name : path.split('/'))
    {
        const QModelIndex child = m_Model.FindPage(node, name);
        if (!child.isValid())
            break;
        node = child;
    }
    return m_Tree->Select(node);
}

void TMainTree::SelectAllDevices()
{
    QModelIndexList nodes;
    for (const TDevice* device : m_Model.Devices())
        nodes << m_Model.FindDeviceNode(device->GetMac());
    m_Tree->Select(nodes);
}

void TMainTree::OnDeviceDeleted(TDevice& device)
{
    if (!IsListed(device))
        return;
    RemoveDeviceNode(device);
    NotifyPage(nullptr, ncDeviceRemoved);
}

void TMainTree::OnStateChanged(TDevice& device, int changedBits)
{
    if ((changedBits & dsPostDone) && device.HasState(dsLoggedIn | dsPostDone) && IsListed(device))
        OnPostDone(device);
    UpdateDevice(device, ncStateChanged);
}

void TMainTree::OnIpChanged(TDevice& device)
{
    UpdateDevice(device, ncIpChanged);
    OnNameChanged(device);
}

void TMainTree::OnTypeChanged(TDevice& device)
{
    UpdateDevice(device, ncTypeChanged);
}

void TMainTree::OnNameChanged(TDevice& device)
{
    if (!IsListed(device))
        return;
    m_Model.PlaceDevice(device);
    NotifyPage(&device, ncNameChanged);
}

void TMainTree::UpdateDevice(TDevice& device, uint16_t code)
{
    const bool wasListed = IsListed(device);
    if (device.GetTypeIndex() == TDeviceType::Unknown || !m_Filter.Accepts(device.GetIp()))
    {
        if (!wasListed)
            return;
        RemoveDeviceNode(device);
        return NotifyPage(&device, ncDeviceRemoved);
    }

    // What the tree lists, a page, the selection or a run may refer to, so no made-up reply may push it out.
    device.Keep();
    const QPersistentModelIndex oldGroup = m_Model.FindDeviceNode(device.GetMac()).parent();
    const QModelIndex group = m_Model.PlaceDevice(device).parent();
    const bool isNewGroup = group != oldGroup && m_Model.rowCount(group) == 1;
    if (!wasListed || isNewGroup)
    {
        m_Tree->expand(group.parent());
        m_Tree->expand(group);
    }
    ReplaceLostSelection();
    if (&device == GetCurrentDevice() && !device.IsLogin())
        OnCurrentLoggedOut();
    NotifyPage(&device, wasListed ? code : ncDeviceAdded);
}

void TMainTree::RemoveDeviceNode(TDevice& device)
{
    const bool wasCurrent = &device == GetCurrentDevice();
    if (m_SelectionIndex.erase(&device) > 0)
        std::erase(m_Selection, &device);
    m_Model.RemoveDevice(device.GetMac());
    if (wasCurrent && GetCurrentDevice())
    {
        GetSelectedPage()->Leave(true);
        EventOnTreeChange();
    }
    ReplaceLostSelection();
}

// Only groups and devices ever go, so the page to leave is always "Devices".
void TMainTree::ReplaceLostSelection()
{
    if (m_Tree->Focused().isValid())
        return;
    m_Model.PageAt(m_Model.DevicesNode())->Leave(true);
    m_Tree->SelectSilently({m_Model.DevicesNode()});
    EventOnTreeChange();
}

void TMainTree::ReadSelection()
{
    m_Selection.clear();
    for (const QModelIndex& node : m_Tree->Selected())
        if (TDevice* device = m_Model.DeviceAt(node))
            m_Selection.push_back(device);
    m_SelectionIndex = {m_Selection.begin(), m_Selection.end()};
}

void TMainTree::EventOnTreeChange()
{
    // Only devices are selected together: two pages cannot be shown at once.
    if (!m_Model.DeviceAt(m_Tree->Focused()))
        m_Tree->SelectSilently({m_Tree->Focused()});
    ReadSelection();
    OnSelected(GetCurrentDevice());
    NotifyPage(GetCurrentDevice(), ncSelect);
}

void TMainTree::EventOnTreeSortChange()
{
    // The view would carry a large selection through the change in quadratic time.
    const QModelIndexList selected = m_Tree->Selected();
    const QList<QPersistentModelIndex> kept(selected.begin(), selected.end());
    m_Tree->SelectSilently({});
    m_Model.SetSortMode(static_cast<TSortMode>(m_TreeSort->Code()));
    m_Tree->expandAll();
    m_Tree->SelectSilently(QModelIndexList(kept.begin(), kept.end()));
    ReplaceLostSelection();
}
