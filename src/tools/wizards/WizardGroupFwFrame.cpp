#include "tools/wizards/WizardGroupFwFrame.h"

#include "pages/system/transfer/TransferStarts.h"
#include "ui/Messages.h"

using namespace Intp;
using namespace Transfer;

TWizardGroupFwFrame::TWizardGroupFwFrame()
    : TFileWizard({.Name = Wizards::GroupFirmwareName,
                   .Title = "Group Firmware Update Wizard",
                   .Paragraphs = Paragraphs("update firmware", "Select the upgrade method, local firmware image.",
                                            "Apply to upgrade selected firmware"),
                   .RunTitle = "Select the upgrade method, local firmware image. "
                               "(The version of upgrade firmware must be different with current)",
                   .RunCaption = "&Upgrade",
                   .NeedsOneModel = true},
                  {.HasReboot = true})
{}

void TWizardGroupFwFrame::EventOnOpenClick()
{
    if (const auto path = Ui::ChooseFileToOpen({.Path = Path(), .Filter = "Firmware File (*.bin *.dat *.stk)"}))
        SetChoice(*path, FileExists(*path));
}

void TWizardGroupFwFrame::Run()
{
    const auto upgrade = [path = Path()](TDevice& device, TWizard& owner) {
        return StartAnnouncedUpload<TSessionBasicsUpgradeBuildin>(device, owner, path);
    };
    if (!StartRun({.Start = upgrade,
                   .KeepAlive = KeepAliveBySettings,
                   .KeepAliveTo = TPolicy::TKeepAliveTo::Everyone,
                   .AfterFailure = TPolicy::TAfterFailure::AwaitLastWord}))
        OnRunFinished();
}

void TWizardGroupFwFrame::OnRunFinished()
{
    if (IsAnyDone())
        Ui::ShowMessage(" FW upgraded!Please check the icon to see the status of each device.");
    else
        Ui::ShowWarning("Firmware upgrade failed. Please check the icon to see the status of each device.");
}
