#include "pages/system/transfer/ModuleBasicsBackup.h"

#include "pages/system/transfer/TransferSource.h"
#include "pages/system/transfer/TransferStarts.h"
#include "ui/Messages.h"
#include "ui/Text.h"

#include <QButtonGroup>

using namespace Intp;
using namespace Transfer;
using namespace Ui;

TModuleBasicsBackup::TModuleBasicsBackup()
    : TTransferPage("Backup", {}),
      m_PrefixNaming(RadioButton("&Filename Prefix:", [this] { UpdateControls(); })),
      m_AutoNaming(RadioButton("Auto Filename Prefix:", [this] { UpdateControls(); })),
      m_Backup(Button("&Backup", TPicture::Backup, [this] { EventOnBackupClick(); }))
{
    auto* const naming = new QButtonGroup(this);
    naming->addButton(m_PrefixNaming);
    naming->addButton(m_AutoNaming);
    m_AutoNaming->setChecked(true);
    m_Prefix->setMaxLength(12);
    m_Source = new TTransferSource(
        {.OpenCaption = "&Save ...",
         .NamingLines = {{m_PrefixNaming, Row{Named("Prefix", m_Prefix), Stretch{}}}, {m_AutoNaming, m_Pattern}}});
    m_Source->OnOpen = [this] { EventOnOpenClick(); };
    m_Source->OnChanged = [this] { EventOnSourceChange(); };

    Column{m_Source, &List(), Row{m_FastMode, Stretch{}, m_Backup}}.Fill(this);
    SetDefaultButton(m_Backup);
}

int TModuleBasicsBackup::Refresh(bool full)
{
    const int awaited = TTransferPage::Refresh(full);
    if (full)
        QuerySelected<TSessionFileLenGet>();
    return awaited;
}

void TModuleBasicsBackup::UpdateControls()
{
    const bool isIdle = HasRows() && !IsBusy();
    m_Source->setEnabled(isIdle);
    m_AutoNaming->setEnabled(m_Source->IsBuiltin());
    m_Pattern->setEnabled(m_AutoNaming->isChecked());
    m_Prefix->setEnabled(m_PrefixNaming->isChecked());
    m_Backup->setEnabled(isIdle &&
                         (m_Source->IsBuiltin() ? FolderExists(m_Source->Path()) : m_Source->IsRemoteValid()));
}

void TModuleBasicsBackup::EventOnSourceChange()
{
    // An automatic name would not fit a TFTP request.
    if (!m_Source->IsBuiltin())
        m_PrefixNaming->setChecked(true);
    UpdateControls();
}

void TModuleBasicsBackup::EventOnOpenClick()
{
    if (const auto folder = ChooseFolder({.Title = "Save in ...", .Path = m_Source->Path()}))
        m_Source->SetPath(*folder);
    UpdateControls();
}

void TModuleBasicsBackup::EventOnBackupClick()
{
    Run(ListedDevices(), {.Start = std::bind_front(&TModuleBasicsBackup::StartBackup, this),
                          .Limit = [this] { return m_FastMode->isChecked() ? FastModeLimit : 1; },
                          .KeepAlive = KeepAliveByLldp});
}

TStart TModuleBasicsBackup::StartBackup(TDevice& device, TWizard& owner) const
{
    if (m_Source->IsBuiltin())
        return StartDownload(device, owner, m_Source->Path() + '/' + FileNameOf(device), StoredLength(device));

    const std::string name = ToDevice(FileNameOf(device));
    if (name.size() > TTftpRequest::NameSize)
        return Failure("Memory insufficient");
    return StartTftp<TSessionBasicsBackupTftp>(device, owner, m_Source->ServerAddress(), name);
}

QString TModuleBasicsBackup::FileNameOf(const TDevice& device) const
{
    TDeviceLabel label = ShownLabel(device.GetMac());
    label.Ip = IpText(device.GetIp());
    const QString stem = m_AutoNaming->isChecked() ? FileStem(label) : m_Prefix->text() + label.Ip;
    return stem + BackupExtension(device.GetType());
}
