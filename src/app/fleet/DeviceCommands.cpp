#include "app/fleet/DeviceCommands.h"

#include "pages/ModuleCallback.h"
#include "protocol/sessions/Basics.h"
#include "protocol/sessions/Login.h"
#include "ui/Messages.h"
#include "ui/Text.h"

using namespace Intp;

namespace DeviceCommands
{

void LoginCurrent()
{
    const auto credentials = ModuleCallback().PromptLogin();
    if (TDevice* device = ModuleCallback().GetCurrentDevice(); device && credentials)
        StartLogin(*device, *credentials);
}

void LoginAll()
{
    if (const auto credentials = ModuleCallback().PromptLogin())
        for (TDevice* device : ModuleCallback().GetAllDevices())
            StartLogin(*device, *credentials);
}

void LogoutCurrent()
{
    if (TDevice* device = ModuleCallback().GetCurrentDevice())
        StartLogout(*device);
}

void LogoutAll()
{
    for (TDevice* device : ModuleCallback().GetAllDevices())
        StartLogout(*device);
}

void RebootSelected()
{
    if (!Ui::AskOkCancel("Are you sure to reboot selected devices?", "Confirm"))
        return;
    for (TDevice* device : ModuleCallback().GetAllDevices())
        if (ModuleCallback().IsInSelectedDevices(device) && device->IsLogin())
            StartSession<TSessionBasicsReboot>(*device, nullptr);
}

void OpenWebOfSelected()
{
    for (const TDevice* device : SelectedDevices())
        Ui::OpenUrl("http://" + Ui::IpText(device->GetIp()));
}

void ClearStateOfAll()
{
    for (TDevice* device : ModuleCallback().GetAllDevices())
        for (const int mark : {dsPostPending, dsPostFailed, dsPostDone})
            device->ClearState(mark);
}

} // namespace DeviceCommands
