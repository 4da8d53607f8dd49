#include "app/fleet/DeviceCommands.h"

#include "pages/ModuleCallback.h"
#include "protocol/sessions/Basics.h"
#include "protocol/sessions/Login.h"
#include "ui/Messages.h"
#include "ui/Text.h"

using namespace Intp;

namespace DeviceCommands
{

// Whatever is sent to a device here, the operator asked for.
void LoginCurrent()
{
    const TAskedBy asker(TAsker::Operator);
    const auto credentials = ModuleCallback().PromptLogin();
    if (TDevice* device = ModuleCallback().GetCurrentDevice(); device && credentials)
        StartLogin(*device, *credentials);
}

void LoginAll()
{
    const TAskedBy asker(TAsker::Operator);
    if (const auto credentials = ModuleCallback().PromptLogin())
        for (TDevice* device : ModuleCallback().GetAllDevices())
            StartLogin(*device, *credentials);
}

void LogoutCurrent()
{
    const TAskedBy asker(TAsker::Operator);
    if (TDevice* device = ModuleCallback().GetCurrentDevice())
        StartLogout(*device);
}

void LogoutAll()
{
    const TAskedBy asker(TAsker::Operator);
    for (TDevice* device : ModuleCallback().GetAllDevices())
        StartLogout(*device);
}

void RebootSelected()
{
    if (!Ui::AskOkCancel("Are you sure to reboot selected devices?", "Confirm"))
        return;
    const TAskedBy asker(TAsker::Operator);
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
