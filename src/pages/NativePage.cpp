#include "pages/NativePage.h"

#include <QKeyEvent>

namespace
{

constexpr Intp::TDuration ReadBackDelay{2000};

} // namespace

TNativePage::TNativePage(const QString& name, TReadPlan plan) : m_Plan(std::move(plan))
{
    setAccessibleName(name);
    hide();
}

void TNativePage::Notify(Intp::TDevice* device, uint16_t code, uint16_t)
{
    if (m_Plan.ReadBacks.contains(code) && !m_RefreshTime.IsRunning())
        m_RefreshTime.StartOnce(ReadBackDelay);
    if (WantsRedraw(device, code) && !m_RefreshTime.IsRunning())
        Redraw();
}

// Also follows the read plan's links.
bool TNativePage::WantsRedraw(Intp::TDevice* device, uint16_t code)
{
    if (code == ncSelect || code == ncDeviceRemoved)
        return true;
    bool isLast = m_Plan.Redraws.contains(code);
    if (const auto link = m_Plan.Links.find(code); device && link != m_Plan.Links.end())
    {
        // The next read of the chain is the page's, as its first was.
        const Intp::TAskedBy asker(Intp::TAsker::Operator);
        isLast = link->second(*device) == 0 || isLast;
    }
    return isLast && ModuleCallback().IsCurrentDevice(device);
}

// A pending read-back goes on: entered again at once, the page would show what the device held before the change.
bool TNativePage::Leave(bool)
{
    hide();
    OnLeave();
    return true;
}

// The page shows what the operator chose, so its reads are the operator's, and so is what its Apply sends.
int TNativePage::Refresh(bool full)
{
    const Intp::TAskedBy asker(Intp::TAsker::Operator);
    const Intp::TDeviceList devices = Intp::SelectedDevices();
    int started = 0;
    for (const TReadPlan::TRead& read : full ? m_Plan.Full : m_Plan.Plain)
    {
        started = 0;
        for (Intp::TDevice* device : devices)
            started += read(*device);
    }
    return started;
}

void TNativePage::Redraw()
{
    const Intp::TDevice* device = ModuleCallback().GetCurrentDevice();
    setEnabled(device != nullptr);
    Fill(device);
    show();
}

QPushButton* TNativePage::ApplyButton(Ui::THandler onClick)
{
    m_DefaultButton = Ui::Button("&Apply", Ui::TPicture::Accept, [onClick = std::move(onClick)] {
        const Intp::TAskedBy asker(Intp::TAsker::Operator);
        onClick();
    });
    return m_DefaultButton;
}

void TNativePage::keyPressEvent(QKeyEvent* event)
{
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // A button that has the focus takes Return itself, as in a dialog.
    auto* const focused = qobject_cast<QPushButton*>(focusWidget());
    QPushButton* const button = focused ? focused : m_DefaultButton;
    if (isReturn && button && button->isVisibleTo(this))
        button->click();
    else
        QWidget::keyPressEvent(event);
}
