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
    // Every device is sent the image as it is now, like the length that the Upgrade page tells when it starts.
    m_Image = FixImage(Path());
    const auto upgrade = [this](TDevice& device, TWizard& owner) {
        return StartFixedUpload<TSessionBasicsUpgradeBuildin>(device, owner, m_Image);
    };
    if (!StartRun({.Start = upgrade,
                   .KeepAlive = KeepAliveBySettings,
                   .KeepAliveTo = TPolicy::TKeepAliveTo::Everyone,
                   .AfterFailure = TPolicy::TAfterFailure::AwaitLastWord}))
        OnRunFinished();
}

void TWizardGroupFwFrame::OnRunFinished()
{
    m_Image = {}; // an upload still under way keeps its own
    if (IsAnyDone())
        Ui::ShowMessage(" FW upgraded!Please check the icon to see the status of each device.");
    else
        Ui::ShowWarning("Firmware upgrade failed. Please check the icon to see the status of each device.");
}
