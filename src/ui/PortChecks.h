// A check box for each port, in lines of equal columns.
#pragma once

#include "ui/Controls.h"

#include <map>

class QGridLayout;

namespace Ui
{

class TPortChecks : public QWidget
{
public:
    explicit TPortChecks(const QString& name, int portsPerLine = 6);

    std::function<void(int port)> OnClicked;

    // Each choice is a port's number, which is also its bit in the mask, and its caption. None is checked.
    void SetPorts(const TChoices& ports);

    // A port without a box is never checked.
    bool IsChecked(int port) const;
    void SetChecked(int port, bool checked);
    std::vector<int> CheckedPorts() const;
    // Of ports 0 to 31.
    uint32_t Mask() const;
    void SetMask(uint32_t mask);

    // Null for a port that has none.
    QCheckBox* Box(int port) const;

private:
    int m_PortsPerLine;
    QGridLayout* m_Grid;
    std::map<int, QCheckBox*> m_Boxes;
};

} // namespace Ui
