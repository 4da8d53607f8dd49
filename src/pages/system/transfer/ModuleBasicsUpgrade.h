// The "Upgrade" page: loads a firmware file into every listed device.
#pragma once

#include "pages/system/transfer/UploadPage.h"

class TModuleBasicsUpgrade final : public TUploadPage
{
public:
    TModuleBasicsUpgrade();

private:
    void EventOnOpenClick() override;
    void EventOnStartClick() override;
    Transfer::TStart StartUpgrade(Intp::TDevice& device, Intp::TWizard& owner) const;
};
