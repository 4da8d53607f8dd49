#include "pages/system/banners/Banner.h"

#include "pages/ModuleCallback.h"
#include "pages/system/banners/FrontPanel.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Messages.h"
#include "ui/Text.h"

#include <QBoxLayout>
#include <QToolButton>

namespace Banners
{
namespace
{

constexpr std::chrono::milliseconds UpdateInterval{5000};

void EventOnIconClick()
{
    if (const Intp::TDevice* device = ModuleCallback().GetCurrentDevice())
        Ui::OpenUrl("http://" + Ui::IpText(device->GetIp()));
}

QToolButton* WebButton()
{
    auto* button = Ui::Named("Open web", new QToolButton);
    button->setToolTip("Open web");
    button->setIcon(Ui::Icon(Ui::TPicture::Internet));
    button->setIconSize({22, 22});
    button->setFixedSize(28, 28);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    QObject::connect(button, &QToolButton::clicked, EventOnIconClick);
    return button;
}

} // namespace

TBanner::TBanner(TWithoutDevice withoutDevice) : m_WithoutDevice(withoutDevice) {}

TBanner::~TBanner() = default;

QWidget* TBanner::GetControl()
{
    if (m_Control)
        return m_Control.get();

    m_IpAddr = Ui::Heading();
    m_MacAddr = Ui::Label();
    m_Panel = new TFrontPanel;
    Ui::Row heading{WebButton(), m_IpAddr, m_MacAddr};
    const Ui::Column device{heading, m_Panel, Ui::Stretch{}};
    device.Layout()->setSpacing(2);
    Ui::Row whole{device};
    Build(heading, whole);
    whole.Add(Ui::Stretch{});

    m_Control.reset(whole.ToWidget());
    m_Control->setAccessibleName(GetName());
    m_Control->hide();
    return m_Control.get();
}

void TBanner::Notify(Intp::TDevice*, uint16_t code, uint16_t)
{
    if (code != ncSelect && code != ncDeviceRemoved)
        return;

    QWidget* control = GetControl();
    const bool hasDevice = ModuleCallback().GetCurrentDevice() != nullptr;
    Update();
    control->setVisible(hasDevice || m_WithoutDevice == TWithoutDevice::Shown);
    if (!hasDevice)
        m_Timer.Stop();
    else if (!m_Timer.IsRunning())
        m_Timer.Start(UpdateInterval);
}

bool TBanner::Leave(bool)
{
    m_Timer.Stop();
    if (m_Control)
        m_Control->hide();
    return true;
}

void TBanner::Update()
{
    Intp::TDevice* device = ModuleCallback().GetCurrentDevice();
    const Intp::TMacAddr mac = device ? device->GetMac() : Intp::TMacAddr();
    if (std::exchange(m_Shown, mac) != mac)
        Forget();
    m_IpAddr->setText(device ? Ui::IpText(device->GetIp()) : "(Not Available)");
    m_MacAddr->setText(device ? QString::fromStdString(mac.ToString()) : QString());
    UpdateStatus(device);
}

} // namespace Banners
