// Shows IP plans as devices grouped under their current address.
#pragma once

#include "pages/system/IpPlanner.h"

#include <QTreeWidget>

class TIpPlanTree : public QTreeWidget
{
public:
    TIpPlanTree();

    // Only the operator causes a call.
    std::function<void()> OnSelectionChanged;

    // The selected device or group stays selected.
    void Show(const std::vector<TIpPlan>& plans);
    void SelectFirstDevice();
    // The index of the selected device's plan; nothing while a group is selected.
    std::optional<size_t> SelectedPlan() const;

private:
    bool m_Refilling = false;
};
