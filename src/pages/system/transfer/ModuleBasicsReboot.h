// The "Reboot" page: one button that restarts every selected device.
#pragma once

#include "pages/NativePage.h"

// Asks nothing, and sends to devices that are logged out as well.
void RebootSelectedDevices();

class TModuleBasicsReboot final : public TNativePage
{
public:
    TModuleBasicsReboot();

private:
    void Fill(const Intp::TDevice*) override {}
};
