#include "tools/wizards/WizardGroupFwRestore.h"

#include "pages/system/transfer/TransferStarts.h"
#include "protocol/TypeWord.h"
#include "ui/Messages.h"

using namespace Intp;
using namespace Transfer;
using namespace Ui;

TWizardGroupFwRestore::TWizardGroupFwRestore(QCheckBox* autoPrefix)
    : TFileWizard({.Name = "Group Configuration Restore",
                   .Title = "Group Configuration Restore Wizard",
                   .Paragraphs = Paragraphs("restore configuration", "Select the location to restore configuration.",
                                            "Apply to restore."),
                   .RunTitle = "Select the location to restore Configuration.",
                   .RunCaption = "Restore",
                   .PreviewTitles = {"Status", "FileName"},
                   .NeedsOneModel = true},
                  {.Naming = Column{autoPrefix, NamePattern}.ToWidget(), .HasReboot = true}),
      m_AutoPrefix(autoPrefix)
{
    m_AutoPrefix->setChecked(true);
    connect(m_AutoPrefix, &QCheckBox::clicked, this, [this] { EventOnAutoPrefixClick(); });
}

void TWizardGroupFwRestore::OnRunStepEntered()
{
    SetChoice({}, false);
    EnableReboot(true);
}

void TWizardGroupFwRestore::EventOnAutoPrefixClick()
{
    SetChoice({}, false);
    EnableReboot(false);
    for (const TMacAddr mac : Preview().Macs())
        Preview().SetTextOf(mac, FileColumn, {});
}

void TWizardGroupFwRestore::EventOnOpenClick()
{
    if (m_AutoPrefix->isChecked())
    {
        if (const auto folder = ChooseFolder({.Title = "Load from ...", .Path = Path()}))
            UseFolder(*folder);
    }
    else if (const auto path = ChooseFileToOpen({.Path = Path()}))
        UseFile(*path);
}

void TWizardGroupFwRestore::UseFolder(const QString& folder)
{
    SetChoice(folder, FolderExists(folder));
    for (const TMacAddr mac : Preview().Macs())
    {
        const auto path = FindConfiguration(folder, FileStem(ShownLabel(mac), FolderTag(folder)));
        Preview().SetTextOf(mac, FileColumn, path.value_or(NoMatchingFile));
        if (path)
            TellLengthIf(path->endsWith(BinExtension) ? WantsBinaryLength : WantsXmlLength, mac, *path);
    }
}

void TWizardGroupFwRestore::UseFile(const QString& path)
{
    SetChoice(path, FileExists(path));
    const TMacList macs = Preview().Macs();
    if (!std::ranges::all_of(macs, [&](TMacAddr mac) { return IsNamedAfter(path, ShownLabel(mac).Model); }))
        ShowMessage(OtherModelWarning);
    for (const TMacAddr mac : macs)
    {
        Preview().SetTextOf(mac, FileColumn, path);
        TellLengthIf(WantsXmlLength, mac, path);
    }
}

void TWizardGroupFwRestore::TellLengthIf(bool (*wantsLength)(int type), TMacAddr mac, const QString& path)
{
    TDevice* const device = GetDevice(mac);
    if (!device || !wantsLength(device->GetType()))
        return;
    SendFileLength(*device, path);
    m_ToldLength.insert(mac);
}

void TWizardGroupFwRestore::Run()
{
    StartRun({.Start = std::bind_front(&TWizardGroupFwRestore::StartRestore, this),
              .AfterFailure = TPolicy::TAfterFailure::ShowLastWord});
}

void TWizardGroupFwRestore::OnRunFinished()
{
    ShowMessage("Restore Configuration finish.");
}

TStart TWizardGroupFwRestore::StartRestore(TDevice& device, TWizard& owner) const
{
    const QString path = Preview().Cell(Preview().Find(device.GetMac().Octets()).value(), FileColumn).Text;
    if (path == NoMatchingFile)
        return InitializeError();
    if (m_ToldLength.contains(device.GetMac()))
        return StartAnnouncedUpload<TSessionBasicsRestoreBuildin>(device, owner, path);
    return StartUpload<TSessionBasicsRestoreBuildin>(device, owner, path);
}
