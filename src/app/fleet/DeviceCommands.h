// The commands of the main window that act on devices directly, outside any page.
#pragma once

namespace DeviceCommands
{

void LoginCurrent();
void LoginAll();
void LogoutCurrent();
void LogoutAll();

void RebootSelected();
void OpenWebOfSelected();
// Forgets how the last web form fared on each device.
void ClearStateOfAll();

} // namespace DeviceCommands
