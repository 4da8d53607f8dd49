#include "pages/system/transfer/ModuleBasicsUpgrade.h"

#include "pages/PageSettings.h"
#include "pages/system/transfer/TransferStarts.h"
#include "protocol/TypeWord.h"
#include "ui/Messages.h"

#include <QHeaderView>

using namespace Intp;
using namespace Transfer;
using namespace Ui;

namespace
{

TRowStatus Upgraded(const TDevice& device)
{
    return {TState::Done, RebootsAfterUpgrade(device.GetType()) ? "Done and rebooting" : "Done"};
}

} // namespace

TModuleBasicsUpgrade::TModuleBasicsUpgrade() : TUploadPage("Upgrade", {}, {"&Upgrade", TPicture::Firmware, "&Reboot"})
{
    // EnableSorting would widen every column for its arrow, and so push "Status" out of view.
    List().horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    List().setSortingEnabled(true);
}

void TModuleBasicsUpgrade::EventOnOpenClick()
{
    if (const auto path = ChooseFileToOpen({.Path = Source().Path(), .Filter = "Firmware File (*.bin *.dat)"}))
        ChooseFile(*path);
}

void TModuleBasicsUpgrade::EventOnStartClick()
{
    m_Announced.clear();
    if (Source().IsBuiltin())
        for (TDevice* device : SelectedDevices())
            if (const auto length = SendFileLength(*device, Source().Path()))
                m_Announced.emplace(device->GetMac(), *length);

    Run(ListedDevices(),
        {.Start = std::bind_front(&TModuleBasicsUpgrade::StartUpgrade, this),
         .Limit = [this] { return IsFastMode() ? ModuleCallback().GetPageSettings().ReadUpgradeLimit() : 1; },
         .KeepAlive = KeepAliveBySettings,
         .Outcome = Upgraded});
}

TStart TModuleBasicsUpgrade::StartUpgrade(TDevice& device, TWizard& owner) const
{
    if (Source().IsBuiltin())
    {
        const auto announced = m_Announced.find(device.GetMac());
        return StartUpload<TSessionBasicsUpgradeBuildin>(
            device, owner, Source().Path(),
            announced == m_Announced.end() ? std::nullopt : std::optional(announced->second));
    }
    return StartTftp<TSessionBasicsUpgradeTftp>(device, owner, Source().ServerAddress(), Source().RemoteFile());
}
