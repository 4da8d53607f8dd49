// The "Upgrade" page: loads a firmware file into every listed device.
#pragma once

#include "pages/system/transfer/UploadPage.h"

#include <unordered_map>

class TModuleBasicsUpgrade final : public TUploadPage
{
public:
    TModuleBasicsUpgrade();

private:
    void EventOnOpenClick() override;
    void EventOnStartClick() override;
    Transfer::TStart StartUpgrade(Intp::TDevice& device, Intp::TWizard& owner) const;

    // The lengths told when the run started, which the later batches' files must still have.
    std::unordered_map<Intp::TMacAddr, uint32_t> m_Announced;
};
