// The left side of the main window: the tree that follows the devices, and whose selection decides which page is
// shown and which devices it works on.
#pragma once

#include "app/tree/MainTreeModel.h"
#include "ui/Controls.h"
#include "ui/TreeView.h"

#include <unordered_set>

class TMainTree : public QWidget, public Intp::TDeviceCallback
{
public:
    explicit TMainTree(const Filter::TFilterServer& filter);

    // The selection has moved, to this current device or to none. The selected page is notified afterwards.
    std::function<void(Intp::TDevice*)> OnSelected = [](Intp::TDevice*) {};
    // The current device has changed in some way, and is not logged in.
    Ui::THandler OnCurrentLoggedOut = [] {};
    // A listed device has accepted a form of its web pages.
    std::function<void(Intp::TDevice&)> OnPostDone = [](Intp::TDevice&) {};

    TMainTreeModel& Model() { return m_Model; }
    const TMainTreeModel& Model() const { return m_Model; }
    Ui::TTreeView& View() { return *m_Tree; }

    TModule* GetSelectedPage() const { return m_Model.PageAt(m_Tree->Focused()); }
    void NotifyPage(Intp::TDevice* device, uint16_t code, uint16_t param = 0) const;

    Intp::TDevice* GetCurrentDevice() const { return m_Selection.empty() ? nullptr : m_Selection.front(); }
    const Intp::TDeviceList& GetSelectedDevices() const { return m_Selection; }
    bool IsSelected(const Intp::TDevice* device) const { return m_SelectionIndex.contains(device); }

    // False when the selected page refuses to be left. An empty path names the root.
    bool SelectPage(const QString& path);
    void SelectAllDevices();

    void OnDeviceDeleted(Intp::TDevice& device) override;
    void OnStateChanged(Intp::TDevice& device, int changedBits) override;
    void OnIpChanged(Intp::TDevice& device) override;
    void OnTypeChanged(Intp::TDevice& device) override;
    void OnNameChanged(Intp::TDevice& device) override;

private:
    bool IsListed(const Intp::TDevice& device) const { return m_Model.FindDeviceNode(device.GetMac()).isValid(); }
    void UpdateDevice(Intp::TDevice& device, uint16_t code);
    void RemoveDeviceNode(Intp::TDevice& device);
    void ReplaceLostSelection();
    void ReadSelection();

    void EventOnTreeChange();
    void EventOnTreeSortChange();

    const Filter::TFilterServer& m_Filter;
    TMainTreeModel m_Model;
    Ui::TComboBox* m_TreeSort;
    Ui::TTreeView* m_Tree;
    // Pages ask for these on every reply. A device leaves them when it leaves the tree.
    Intp::TDeviceList m_Selection;
    std::unordered_set<const Intp::TDevice*> m_SelectionIndex;
};
