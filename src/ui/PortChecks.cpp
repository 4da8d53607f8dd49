#include "ui/PortChecks.h"

#include "ui/Layout.h"

#include <QGridLayout>

namespace Ui
{
namespace
{

uint32_t BitOf(int port)
{
    return port >= 0 && port < 32 ? 1U << port : 0;
}

} // namespace

TPortChecks::TPortChecks(const QString& name, int portsPerLine) : m_PortsPerLine(portsPerLine)
{
    setAccessibleName(name);
    const Grid grid;
    m_Grid = static_cast<QGridLayout*>(grid.Layout());
    grid.FillFlush(this);
}

void TPortChecks::SetPorts(const TChoices& ports)
{
    for (const auto& [port, box] : m_Boxes)
        delete box;
    m_Boxes.clear();

    // New boxes would come last in the window's tab order.
    QWidget* previous = previousInFocusChain();
    while (previous != this && !(previous->focusPolicy() & Qt::TabFocus))
        previous = previous->previousInFocusChain();

    for (const TChoice& port : ports)
    {
        const auto onClick = [this, number = port.Code] {
            if (OnClicked)
                OnClicked(number);
        };
        QCheckBox* box = CheckBox(QString(port.Text).replace('&', "&&"), onClick);
        const int place = int(m_Boxes.size());
        m_Grid->addWidget(box, place / m_PortsPerLine, place % m_PortsPerLine);
        box->show();
        setTabOrder(previous, box);
        previous = m_Boxes[port.Code] = box;
    }
}

bool TPortChecks::IsChecked(int port) const
{
    return Box(port) && Box(port)->isChecked();
}

void TPortChecks::SetChecked(int port, bool checked)
{
    if (QCheckBox* box = Box(port))
        box->setChecked(checked);
}

std::vector<int> TPortChecks::CheckedPorts() const
{
    std::vector<int> ports;
    for (const auto& [port, box] : m_Boxes)
        if (box->isChecked())
            ports.push_back(port);
    return ports;
}

uint32_t TPortChecks::Mask() const
{
    uint32_t mask = 0;
    for (const int port : CheckedPorts())
        mask |= BitOf(port);
    return mask;
}

void TPortChecks::SetMask(uint32_t mask)
{
    for (const auto& [port, box] : m_Boxes)
        box->setChecked((mask & BitOf(port)) != 0);
}

QCheckBox* TPortChecks::Box(int port) const
{
    const auto found = m_Boxes.find(port);
    return found == m_Boxes.end() ? nullptr : found->second;
}

} // namespace Ui
