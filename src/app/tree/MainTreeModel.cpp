#include "app/tree/MainTreeModel.h"

#include "ui/Text.h"

using namespace Intp;
using Ui::TPicture;

namespace
{

// The caption's own part, which the tree never cuts: " (IP, MAC)". A wrapped tool tip keeps the two on one line
// when they are parted by a no-break space.
QString AddressTail(const TDevice& device, QChar parting = u' ')
{
    return " (" + Ui::IpText(device.GetIp()) + ',' + parting + Ui::MacText(device.GetMac().Octets()) + ')';
}

// A row shows one line, so a line break in the name would hide the addresses behind it.
QString DeviceText(const TDevice& device, QChar parting)
{
    return Ui::Isolated(Ui::OneLine(Ui::FromDevice(device.GetName()))) + AddressTail(device, parting);
}

} // namespace

QString GetDeviceText(const TDevice& device)
{
    return DeviceText(device, u' ');
}

TPicture GetDevicePicture(const TDevice& device)
{
    using enum TPicture;
    if (device.HasState(dsOffline))
        return DeviceOffline;
    if (device.HasState(dsLoggedIn | dsPostDone))
        return DeviceLoginOk;
    if (device.HasState(dsLoggedIn | dsPostFailed))
        return DeviceLoginError;
    if (device.HasState(dsLoggedIn | dsPostPending))
        return DeviceLoginTimer;

    constexpr TPicture pictures[2][2][2] = {{{Device, DeviceLogin}, {DeviceWarning, DeviceLoginWarning}},
                                            {{Adapter, AdapterLogin}, {AdapterWarning, AdapterLoginWarning}}};
    return pictures[device.HasState(dsCardMac)][device.HasState(dsSip)][device.HasState(dsLoggedIn)];
}

// A page, a device, or else a group.
struct TMainTreeModel::TNode
{
    TModule* Page = nullptr;
    TDevice* Device = nullptr;
    TDeviceGroupKey Key = {};
    TPicture Picture = TPicture::Devices;

    TNode* Parent = nullptr;
    size_t Row = 0;
    std::vector<std::unique_ptr<TNode>> Children = {};

    TNode& Adopt(size_t row, std::unique_ptr<TNode> child)
    {
        child->Parent = this;
        Children.insert(Children.begin() + static_cast<ptrdiff_t>(row), std::move(child));
        NumberFrom(row);
        return *Children[row];
    }

    TNode& Append(std::unique_ptr<TNode> child) { return Adopt(Children.size(), std::move(child)); }

    std::unique_ptr<TNode> Release(size_t row)
    {
        std::unique_ptr<TNode> child = std::move(Children[row]);
        Children.erase(Children.begin() + static_cast<ptrdiff_t>(row));
        NumberFrom(row);
        return child;
    }

    void NumberFrom(size_t row)
    {
        for (; row < Children.size(); ++row)
            Children[row]->Row = row;
    }
};

TMainTreeModel::TMainTreeModel(const Filter::TFilterServer& filter) : m_Filter(filter), m_Top(std::make_unique<TNode>())
{}

TMainTreeModel::~TMainTreeModel() = default;

QModelIndex TMainTreeModel::AddPage(TModule& page, TPicture picture, const QModelIndex& parent)
{
    TNode& folder = NodeAt(parent);
    return IndexOf(&Insert(folder, folder.Children.size(), {.Page = &page, .Picture = picture}));
}

void TMainTreeModel::SetDevicesNode(const QModelIndex& node)
{
    m_DevicesNode = &NodeAt(node);
}

QModelIndex TMainTreeModel::PlaceDevice(TDevice& device)
{
    TNode& group = GetGroupNode(device);
    const auto listed = m_DeviceNodes.find(device.GetMac());
    if (listed == m_DeviceNodes.end())
    {
        TNode& node = Insert(group, group.Children.size(), {.Device = &device});
        m_DeviceNodes.emplace(device.GetMac(), &node);
        m_ShowsCount = true;
        Repaint(*m_DevicesNode);
        return IndexOf(&node);
    }

    TNode& node = *listed->second;
    if (node.Parent != &group)
        Move(node, group);
    Repaint(node);
    return IndexOf(&node);
}

void TMainTreeModel::RemoveDevice(TMacAddr mac)
{
    const auto entry = m_DeviceNodes.extract(mac);
    if (!entry)
        return;
    TNode& node = *entry.mapped();
    Remove(node.Parent->Children.size() == 1 ? *node.Parent : node);
    Repaint(*m_DevicesNode);
}

void TMainTreeModel::RemoveAllDevices()
{
    if (m_DeviceNodes.empty())
        return;
    beginRemoveRows(DevicesNode(), 0, rowCount(DevicesNode()) - 1);
    const auto groups = std::exchange(m_DevicesNode->Children, {});
    m_DeviceNodes.clear();
    endRemoveRows();
    Repaint(*m_DevicesNode);
}

// The device nodes survive, and with them the selection.
void TMainTreeModel::SetSortMode(TSortMode mode)
{
    emit layoutAboutToBeChanged();
    m_SortMode = mode;
    const auto oldGroups = std::exchange(m_DevicesNode->Children, {});
    std::multimap<TDeviceGroupKey, std::unique_ptr<TNode>> devices;
    for (const auto& group : oldGroups)
    {
        group->Parent = nullptr;
        for (auto& node : group->Children)
        {
            const TDeviceGroupKey key = KeyOf(*node->Device);
            devices.emplace(key, std::move(node));
        }
    }

    TNode* group = nullptr;
    for (auto& [key, node] : devices)
    {
        if (!group || group->Key != key)
            group = &m_DevicesNode->Append(std::make_unique<TNode>(TNode{.Key = key}));
        group->Append(std::move(node));
    }

    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex& index : before)
        after << IndexOf(&NodeAt(index));
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

QModelIndex TMainTreeModel::FindDeviceNode(TMacAddr mac) const
{
    const auto listed = m_DeviceNodes.find(mac);
    return listed == m_DeviceNodes.end() ? QModelIndex() : IndexOf(listed->second);
}

TDeviceList TMainTreeModel::Devices() const
{
    TDeviceList devices;
    if (m_DevicesNode)
        for (const auto& group : m_DevicesNode->Children)
            for (const auto& node : group->Children)
                devices.push_back(node->Device);
    return devices;
}

TModule* TMainTreeModel::PageAt(const QModelIndex& index) const
{
    if (!index.isValid())
        return nullptr;
    return NodeAt(index).Page ? NodeAt(index).Page : m_DevicesNode->Page;
}

TDevice* TMainTreeModel::DeviceAt(const QModelIndex& index) const
{
    return NodeAt(index).Device;
}

QModelIndex TMainTreeModel::FindPage(const QModelIndex& parent, const QString& name) const
{
    for (const auto& node : NodeAt(parent).Children)
        if (node->Page && node->Page->GetName() == name)
            return IndexOf(node.get());
    return {};
}

QModelIndex TMainTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    const auto& children = NodeAt(parent).Children;
    return column == 0 && static_cast<size_t>(row) < children.size() ? IndexOf(children[row].get()) : QModelIndex();
}

QModelIndex TMainTreeModel::parent(const QModelIndex& index) const
{
    return IndexOf(NodeAt(index).Parent);
}

int TMainTreeModel::rowCount(const QModelIndex& parent) const
{
    return static_cast<int>(NodeAt(parent).Children.size());
}

QVariant TMainTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const TNode& node = NodeAt(index);
    switch (role)
    {
    case Qt::DisplayRole:
        return TextOf(node);
    case Ui::SearchRole:
        return Ui::SearchText(TextOf(node));
    case Ui::CaptionPartsRole:
        if (!node.Device)
            return {};
        return QStringList{Ui::OneLine(Ui::FromDevice(node.Device->GetName())), AddressTail(*node.Device)};
    case Qt::ToolTipRole:
        if (node.Page)
            return {};
        return Ui::PlainToolTip(node.Device ? DeviceText(*node.Device, QChar::Nbsp) : TextOf(node));
    case Qt::DecorationRole:
        return Ui::Icon(node.Device ? GetDevicePicture(*node.Device) : node.Picture);
    default:
        return {};
    }
}

QModelIndexList TMainTreeModel::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                      Qt::MatchFlags flags) const
{
    return Ui::MatchAsRead(*this, start, role, value, hits, flags);
}

TMainTreeModel::TNode& TMainTreeModel::NodeAt(const QModelIndex& index) const
{
    return index.isValid() ? *static_cast<TNode*>(index.internalPointer()) : *m_Top;
}

QModelIndex TMainTreeModel::IndexOf(const TNode* node) const
{
    return node && node->Parent ? createIndex(static_cast<int>(node->Row), 0, node) : QModelIndex();
}

QString TMainTreeModel::TextOf(const TNode& node) const
{
    if (node.Device)
        return GetDeviceText(*node.Device);
    if (&node == m_DevicesNode && m_ShowsCount)
        return QString("Devices (%1)").arg(DeviceCount());
    return node.Page ? node.Page->GetName() : GroupCaption(node.Key, m_SortMode);
}

TMainTreeModel::TNode& TMainTreeModel::Insert(TNode& parent, size_t row, TNode node)
{
    beginInsertRows(IndexOf(&parent), static_cast<int>(row), static_cast<int>(row));
    TNode& inserted = parent.Adopt(row, std::make_unique<TNode>(std::move(node)));
    endInsertRows();
    return inserted;
}

void TMainTreeModel::Remove(TNode& node)
{
    const int row = static_cast<int>(node.Row);
    beginRemoveRows(IndexOf(node.Parent), row, row);
    const auto removed = node.Parent->Release(node.Row);
    endRemoveRows();
}

void TMainTreeModel::Move(TNode& node, TNode& group)
{
    TNode& oldGroup = *node.Parent;
    const int row = static_cast<int>(node.Row);
    beginMoveRows(IndexOf(&oldGroup), row, row, IndexOf(&group), static_cast<int>(group.Children.size()));
    group.Append(oldGroup.Release(node.Row));
    endMoveRows();
    if (oldGroup.Children.empty())
        Remove(oldGroup);
}

void TMainTreeModel::Repaint(const TNode& node)
{
    emit dataChanged(IndexOf(&node), IndexOf(&node));
}

TMainTreeModel::TNode& TMainTreeModel::GetGroupNode(const TDevice& device)
{
    const TDeviceGroupKey key = KeyOf(device);
    const auto& groups = m_DevicesNode->Children;
    const auto place = std::ranges::lower_bound(groups, key, {}, [](const auto& group) { return group->Key; });
    if (place != groups.end() && (*place)->Key == key)
        return **place;
    return Insert(*m_DevicesNode, static_cast<size_t>(place - groups.begin()), {.Key = key});
}

TDeviceGroupKey TMainTreeModel::KeyOf(const TDevice& device) const
{
    return GroupKeyOf(device, m_SortMode, *m_Filter.GetSettings());
}
