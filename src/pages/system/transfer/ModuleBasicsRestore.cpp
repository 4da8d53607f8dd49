#include "pages/system/transfer/ModuleBasicsRestore.h"

#include "pages/system/transfer/TransferStarts.h"
#include "ui/Messages.h"

using namespace Intp;
using namespace Transfer;
using namespace Ui;

TModuleBasicsRestore::TModuleBasicsRestore(QCheckBox* autoNaming)
    : TUploadPage("Restore", {.HasFileColumn = true}, {"&Restore", TPicture::Restore, "Re&boot", {{autoNaming}}}),
      m_AutoNaming(autoNaming)
{
    List().setTextElideMode(Qt::ElideMiddle); // the paths differ only at their ends
    m_AutoNaming->setChecked(true);
    connect(m_AutoNaming, &QCheckBox::clicked, this, [this] { EventOnNamingClick(); });
}

void TModuleBasicsRestore::OnListed(const TDeviceList& devices)
{
    // The lengths went to the devices that were listed when the source was chosen.
    ForgetChoice();
    TUploadPage::OnListed(devices);
}

void TModuleBasicsRestore::UpdateControls()
{
    TUploadPage::UpdateControls();
    m_AutoNaming->setEnabled(Source().IsBuiltin());
}

void TModuleBasicsRestore::EventOnNamingClick()
{
    ForgetChoice();
    for (int row = 0; row < List().RowCount(); ++row)
        List().SetText(row, FileColumn, {});
}

void TModuleBasicsRestore::EventOnOpenClick()
{
    if (m_AutoNaming->isChecked())
    {
        if (const auto folder = ChooseFolder({.Title = "Load from ...", .Path = Source().Path()}))
            UseFolder(*folder);
    }
    else if (const auto path = ChooseFileToOpen({.Title = "Select Configuration Image ...", .Path = Source().Path()}))
        UseFile(*path);
}

void TModuleBasicsRestore::UseFolder(const QString& folder)
{
    SetChoice(folder, FolderExists(folder));
    for (const TMacAddr mac : ListedDevices())
    {
        const auto path = FindConfiguration(folder, FileStem(ShownLabel(mac)));
        List().SetText(RowOf(mac), FileColumn, path.value_or(NoMatchingFile));
        if (TDevice* const device = GetDevice(mac); device && path)
            SendFileLength(*device, *path);
    }
}

void TModuleBasicsRestore::UseFile(const QString& path)
{
    ChooseFile(path);
    bool matches = true;
    for (const TMacAddr mac : ListedDevices())
    {
        matches = matches && IsNamedAfter(path, ShownLabel(mac).Model);
        List().SetText(RowOf(mac), FileColumn, path);
    }
    if (!matches)
        ShowMessage(OtherModelWarning);
    for (TDevice* device : SelectedDevices())
        SendFileLength(*device, path);
}

void TModuleBasicsRestore::EventOnStartClick()
{
    const auto keepAlive = [this](TDevice& device) {
        if (!Source().IsBuiltin() && !IsFastMode())
            KeepAliveByLldp(device);
    };
    Run(ListedDevices(), {.Start = std::bind_front(&TModuleBasicsRestore::StartRestore, this),
                          .Limit = [this] { return IsFastMode() ? FastModeLimit : 1; },
                          .KeepAlive = keepAlive});
}

TStart TModuleBasicsRestore::StartRestore(TDevice& device, TWizard& owner) const
{
    if (!Source().IsBuiltin())
        return StartTftp<TSessionBasicsRestoreTftp>(device, owner, Source().ServerAddress(), Source().RemoteFile());

    const QString path = List().Cell(RowOf(device.GetMac()), FileColumn).Text;
    if (path == NoMatchingFile)
        return InitializeError();
    // What the device was told at the choice may be stale: the backup page writes the same names into the same folder.
    return StartAnnouncedUpload<TSessionBasicsRestoreBuildin>(device, owner, path);
}
