#include "tools/wizards/WizardFrame.h"

#include "pages/ModuleCallback.h"
#include "tools/wizards/WizardParts.h"

using namespace Ui;

namespace
{

QPushButton* WizardButton(const QString& caption, TPicture picture, const QString& pageName)
{
    QPushButton* button = Button(
        caption, picture, [pageName] { ModuleCallback().SelectPage(QString(Wizards::CentreName) + '/' + pageName); });
    button->setIconSize({24, 24});
    button->setMinimumSize(280, 40);
    return button;
}

} // namespace

TWizardFrame::TWizardFrame()
{
    const Column buttons{
        WizardButton("Group IP Setting Wizard", TPicture::WizardIp, Wizards::GroupIpName),
        WizardButton("Group Firmware Update Wizard", TPicture::WizardFirmware, Wizards::GroupFirmwareName),
        WizardButton("Group Kavrin Wizard", TPicture::WizardRing, Wizards::GroupRingName),
    };
    Column{
        Wizards::Header("Welcome to Wizard Center", "Please select a wizard you need"),
        Row{buttons, Stretch{}},
        Stretch{},
    }
        .Fill(this);
}

QString TWizardFrame::GetName() const
{
    return Wizards::CentreName;
}

bool TWizardFrame::Leave(bool)
{
    hide();
    return true;
}
