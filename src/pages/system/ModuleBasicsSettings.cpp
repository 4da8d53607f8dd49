#include "pages/system/ModuleBasicsSettings.h"

#include "pages/system/transfer/TransferNames.h"
#include "protocol/TypeWord.h"
#include "protocol/sessions/Basics.h"
#include "protocol/sessions/Options.h"
#include "ui/Layout.h"
#include "ui/Messages.h"
#include "ui/Text.h"

using namespace Intp;
using namespace Ui;
using Transfer::VersionText;

namespace
{

void OpenWebInterfaces()
{
    for (const TDevice* device : SelectedDevices())
        OpenUrl("http://" + IpText(device->GetIp()));
}

QPushButton* WebIcon()
{
    QPushButton* icon = Named("Open web", Button({}, TPicture::Device, OpenWebInterfaces));
    icon->setToolTip(icon->accessibleName());
    icon->setFlat(true);
    icon->setIconSize({32, 32});
    icon->setFixedSize(40, 40);
    icon->setCursor(Qt::PointingHandCursor);
    icon->setFocusPolicy(Qt::NoFocus);
    return icon;
}

QPushButton* AlertButton(const QString& caption, bool enable)
{
    return Button(caption, [enable] { ApplySelected<TSessionLocationAlertSet>({enable}); });
}

} // namespace

TModuleBasicsSettings::TModuleBasicsSettings()
    : TNativePage(
          "Switch Setting",
          TReadPlan::Of<TSessionLocationAlertGet, TSessionBasicsSettingsGet>().RedrawOn<TSessionLocationAlertGet>()),
      m_Name(new TTextEdit(TSystemTexts::TextSize)),
      m_Location(new TTextEdit(TSystemTexts::TextSize)),
      m_Contact(new TTextEdit(TSystemTexts::TextSize)),
      m_Desc(new TTextEdit(TSystemTexts::TextSize)),
      m_AlertButtons(
          Row{AlertButton("Enable Location Alert", true), AlertButton("Disable Location Alert", false)}.ToWidget())
{
    Column{
        Row{WebIcon(), m_Type},
        Form{
            {"System &Name:", Wide(m_Name)},
            {"System &Location:", Wide(m_Location)},
            {"System &Contact:", Wide(m_Contact)},
            {"System &Description:", Wide(m_Desc)},
            {"System OID:", m_OID},
            {"Device MAC:", m_MAC},
            {"Firmware Version:", m_FVer},
            {"Kernel Version:", m_KVer},
            {"Hardware Version:", m_HVer},
            {"Alert State:", m_AlertState},
        },
        m_AlertButtons,
        Stretch{},
        Buttons{Button("&Web", TPicture::Internet, OpenWebInterfaces), ApplyButton([this] { EventOnApplyClick(); })},
    }
        .Fill(this);
    m_AlertState->hide();
    m_AlertButtons->hide();
}

void TModuleBasicsSettings::Fill(const TDevice* device)
{
    if (!device)
        return;
    const auto& alert = device->GetProperty<TPropertyLocationAlert>();
    m_AlertState->setText(alert.Enabled ? "Enable" : "Disable");
    m_AlertState->setVisible(alert.Valid);
    m_AlertButtons->setVisible(alert.Valid);

    m_Type->setText(FromDevice(device->GetTypeName()));
    m_MAC->setText(MacText(device->GetMac().Octets()));
    m_HVer->setVisible(!IsSecondGeneration(device->GetType()));

    const auto settings = RecordOr<TPropertyBasicsSettings>(device);
    m_NameAsShown = settings.Valid ? device->GetName() : "";
    m_NameAsRead = settings.RawName;
    m_Name->SetBytes(m_NameAsShown);
    m_Location->SetBytes(settings.Location);
    m_Contact->SetBytes(settings.Contact);
    m_Desc->SetBytes(settings.Description);

    const auto show = [&](QLabel* label, const QString& text) { label->setText(settings.Valid ? text : QString()); };
    show(m_OID, "1.3.6.1.4.1." + DeviceText(settings.ObjectId));
    show(m_FVer, VersionText(settings.FirmwareVersion));
    show(m_KVer, VersionText(settings.KernelVersion));
    show(m_HVer, VersionText(uint16_t(settings.HardwareVersion >> 16)) + "(MPCB), " +
                     VersionText(uint16_t(settings.HardwareVersion)) + "(APCB)");
}

void TModuleBasicsSettings::EventOnApplyClick()
{
    ApplySelected<TSessionBasicsSettingsSet>({.Name = m_Name->Bytes() == m_NameAsShown ? m_NameAsRead : m_Name->Bytes(),
                                              .Description = m_Desc->Bytes(),
                                              .Location = m_Location->Bytes(),
                                              .Contact = m_Contact->Bytes()});
}
