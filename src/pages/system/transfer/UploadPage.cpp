#include "pages/system/transfer/UploadPage.h"

#include "pages/system/transfer/ModuleBasicsReboot.h"
#include "pages/system/transfer/TransferStarts.h"
#include "protocol/TypeWord.h"

#include <utility>

using namespace Intp;
using namespace Ui;

TUploadPage::TUploadPage(const QString& name, TListStyle style, const TControls& controls)
    : TTransferPage(name, style),
      m_Source(
          new TTransferSource({.OpenCaption = "&Open", .HasRemoteFile = true, .NamingLines = controls.NamingLines})),
      m_Start(Button(controls.StartCaption, controls.StartPicture, [this] { EventOnStartClick(); })),
      m_Reboot(Button(controls.RebootCaption, TPicture::Reboot, RebootSelectedDevices))
{
    m_Source->OnOpen = [this] { EventOnOpenClick(); };
    m_Source->OnChanged = [this] { CheckSource(); };
    Column{m_Source, &List(), Row{m_FastMode, Stretch{}, m_Start, m_Reboot}}.Fill(this);
    SetDefaultButton(m_Start);
}

void TUploadPage::OnListed(const TDeviceList& devices)
{
    m_SameType = std::ranges::all_of(
        devices, [&](const TDevice* device) { return device->GetTypeIndex() == devices.front()->GetTypeIndex(); });
    m_Reboot->setHidden(
        std::ranges::any_of(devices, [](const TDevice* device) { return RebootsAfterUpload(device->GetType()); }));
    m_HasRun = false;
    m_ShowsReason = false;
    CheckSource();
}

void TUploadPage::UpdateControls()
{
    const bool isIdle = HasRows() && m_SameType && !IsBusy();
    m_Source->setEnabled(isIdle);
    m_Start->setEnabled(isIdle && m_HasSource);
    m_Reboot->setEnabled(isIdle && m_HasRun);
}

void TUploadPage::SetChoice(const QString& path, bool exists)
{
    m_Source->SetPath(path);
    m_HasSource = exists;
    // What a run said stays until its row is started again; the reason for an earlier choice does not.
    if (std::exchange(m_ShowsReason, false))
        ShowStatusOfAll({});
    UpdateControls();
}

void TUploadPage::ChooseFile(const QString& path)
{
    const auto reason = Transfer::NoFileReason(path);
    SetChoice(path, !reason);
    if (reason)
        ShowStatusOfAll(*reason);
    m_ShowsReason = reason.has_value();
}

void TUploadPage::ForgetChoice()
{
    m_HasRun = false;
    SetChoice({}, false);
}

void TUploadPage::CheckSource()
{
    m_HasSource = m_Source->IsBuiltin() ? Transfer::FileExists(m_Source->Path()) : m_Source->IsRemoteValid();
    UpdateControls();
}
