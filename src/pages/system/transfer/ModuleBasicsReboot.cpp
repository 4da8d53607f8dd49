#include "pages/system/transfer/ModuleBasicsReboot.h"

#include "protocol/sessions/Basics.h"
#include "ui/Layout.h"

using namespace Ui;

void RebootSelectedDevices()
{
    Intp::QuerySelected<Intp::TSessionBasicsReboot>();
}

TModuleBasicsReboot::TModuleBasicsReboot() : TNativePage("Reboot")
{
    QPushButton* const reboot = Button("&Reboot", TPicture::Reboot, RebootSelectedDevices);
    Column{Stretch{}, Buttons{reboot}}.Fill(this);
    SetDefaultButton(reboot);
}
