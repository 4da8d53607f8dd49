#include "tools/wizards/WizardGroupFwBackup.h"

#include "pages/system/transfer/TransferStarts.h"
#include "ui/Messages.h"
#include "ui/Text.h"

#include <QDir>

using namespace Intp;
using namespace Transfer;

TWizardGroupFwBackup::TWizardGroupFwBackup()
    : TFileWizard({.Name = "Group Configuration Backup",
                   .Title = "Group Configuration Backup Wizard",
                   .Paragraphs = Paragraphs("backup configuration", "Select the location to backup configuration.",
                                            "Apply to backup."),
                   .RunTitle = "Select the location to backup configuration.",
                   .RunCaption = "Backup",
                   .PreviewTitles = {"Status"}},
                  {})
{}

void TWizardGroupFwBackup::OnRunStepEntered()
{
    SetChoice({}, false);
    const TAskedBy asker(TAsker::Operator);
    for (const TMacAddr mac : Preview().Macs())
        QueryDevice<TSessionFileLenGet>(GetDevice(mac));
}

void TWizardGroupFwBackup::EventOnOpenClick()
{
    if (const auto folder = Ui::ChooseFolder({.Title = "Save in ...", .Path = Path()}))
        SetChoice(*folder, FolderExists(*folder));
}

void TWizardGroupFwBackup::Run()
{
    m_FilesOfRun.clear();
    StartRun({.Start = std::bind_front(&TWizardGroupFwBackup::StartBackup, this), .KeepAlive = KeepAliveByLldp});
}

void TWizardGroupFwBackup::OnRunFinished()
{
    Ui::ShowMessage("Backup Configuration finish.");
}

TStart TWizardGroupFwBackup::StartBackup(TDevice& device, TWizard& owner)
{
    const QString day = DateTag(QDate::currentDate());
    TDeviceLabel label = ShownLabel(device.GetMac());
    label.Ip = Ui::IpText(device.GetIp());
    const QString path = Path() + '/' + day + '/' + FileStem(label, day) + BackupExtension(device.GetType());
    if (m_FilesOfRun.contains(path))
        return Failure("Duplicate file name");
    m_FilesOfRun.insert(path);

    // If this fails, so does the row.
    QDir(Path()).mkdir(day);
    return StartMeasuredDownload(device, owner, path, TWithoutLength::GoOn);
}
