// The nodes of the main tree: pages, and below "Devices" the groups with their devices.
#pragma once

#include "app/tree/DeviceGroups.h"
#include "pages/Module.h"
#include "ui/Pictures.h"

#include <QAbstractItemModel>

#include <unordered_map>

QString GetDeviceText(const Intp::TDevice& device);
Ui::TPicture GetDevicePicture(const Intp::TDevice& device);

class TMainTreeModel : public QAbstractItemModel
{
public:
    explicit TMainTreeModel(const Filter::TFilterServer& filter);
    ~TMainTreeModel() override;

    QModelIndex AddPage(TModule& page, Ui::TPicture picture, const QModelIndex& parent);
    // Must be called before the first device is placed.
    void SetDevicesNode(const QModelIndex& node);
    QModelIndex DevicesNode() const { return IndexOf(m_DevicesNode); }

    // Adds the device, or shows what has changed and moves it to the group where it now belongs.
    QModelIndex PlaceDevice(Intp::TDevice& device);
    void RemoveDevice(Intp::TMacAddr mac);
    void RemoveAllDevices();
    void SetSortMode(TSortMode mode);

    // Invalid for a device that is not listed.
    QModelIndex FindDeviceNode(Intp::TMacAddr mac) const;
    // In tree order.
    Intp::TDeviceList Devices() const;
    int DeviceCount() const { return static_cast<int>(m_DeviceNodes.size()); }

    // Groups and devices belong to the page "Devices".
    TModule* PageAt(const QModelIndex& index) const;
    // Null for any other kind of node.
    Intp::TDevice* DeviceAt(const QModelIndex& index) const;
    QModelIndex FindPage(const QModelIndex& parent, const QString& name) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& = {}) const override { return 1; }
    QVariant data(const QModelIndex& index, int role) const override;
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                          Qt::MatchFlags flags) const override;

private:
    struct TNode;

    TNode& NodeAt(const QModelIndex& index) const;
    QModelIndex IndexOf(const TNode* node) const;
    QString TextOf(const TNode& node) const;

    TNode& Insert(TNode& parent, size_t row, TNode node);
    void Remove(TNode& node);
    void Move(TNode& node, TNode& group);
    void Repaint(const TNode& node);
    TNode& GetGroupNode(const Intp::TDevice& device);
    TDeviceGroupKey KeyOf(const Intp::TDevice& device) const;

    const Filter::TFilterServer& m_Filter;
    TSortMode m_SortMode = TSortMode::Model;
    const std::unique_ptr<TNode> m_Top;
    TNode* m_DevicesNode = nullptr;
    std::unordered_map<Intp::TMacAddr, TNode*> m_DeviceNodes;
    bool m_ShowsCount = false;
};
