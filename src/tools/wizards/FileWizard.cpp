#include "tools/wizards/FileWizard.h"

#include "protocol/sessions/Basics.h"

using namespace Intp;
using namespace Transfer;
using namespace Ui;

namespace
{

TWizardDescription WithDeviceColumns(TWizardDescription description)
{
    description.PreviewTitles =
        QStringList{"Model", "Kernel Ver.", "Firmware Ver.", "MAC", "IP Address"} + description.PreviewTitles;
    description.ShowsVersions = true;
    description.SortsPreview = true;
    return description;
}

} // namespace

TFileWizard::TFileWizard(TWizardDescription description, const TControls& controls)
    : TGroupWizard(WithDeviceColumns(std::move(description)))
{
    m_Runner.OnStatus = [this](TMacAddr mac, const TRowStatus& status) { ShowStatus(mac, status); };
    m_Runner.OnFinished = [this] {
        SetRunning(false);
        EnableReboot(true);
        OnRunFinished();
    };

    QRadioButton* const builtin = RadioButton("Use &build-in support:");
    builtin->setChecked(true);
    m_Path->setReadOnly(true);
    m_Path->setFocusPolicy(Qt::ClickFocus);
    m_Path->setMinimumWidth(200);
    QPushButton* const open = Wizards::PictureButton("Open", TPicture::Open, [this] { EventOnOpenClick(); });
    Column settings{builtin, Row{Wide(Named("Path", m_Path)), open}};
    if (controls.Naming)
        settings.Add(controls.Naming);

    if (controls.HasReboot)
    {
        m_Reboot = Button("Reboot", TPicture::Reboot, [this] { EventOnRebootClick(); });
        SetRunControls(settings, {m_Reboot});
    }
    else
        SetRunControls(settings);
}

QStringList TFileWizard::Paragraphs(const QString& purpose, const QString& thirdStep, const QString& fourthStep)
{
    return {"This wizard helps you to " + purpose + " for a group of devices.",
            "STEP 1. Login your device before you configured.", "STEP 2. Select one or more devices to be configured.",
            "STEP 3. " + thirdStep, "STEP 4. " + fourthStep};
}

bool TFileWizard::StartRun(TPolicy policy)
{
    Preview().ClearPictures();
    if (!HasStatusColumn())
        for (const TMacAddr mac : Preview().Macs())
            Preview().SetToolTipOf(mac, {});
    SetRunning(m_Runner.Start(Preview().Macs(), std::move(policy)));
    return IsRunning();
}

void TFileWizard::SetChoice(const QString& path, bool exists)
{
    m_Path->setText(path);
    SetReady(exists);
}

void TFileWizard::EnableReboot(bool enable)
{
    if (m_Reboot)
        m_Reboot->setEnabled(enable);
}

void TFileWizard::EventOnRebootClick()
{
    TMacList macs = Preview().Macs();
    std::ranges::reverse(macs);
    const TAskedBy asker(TAsker::Operator);
    for (const TMacAddr mac : macs)
    {
        if (TDevice* const device = GetDevice(mac); QueryDevice<TSessionBasicsReboot>(device))
            device->SetLogin(false);
        else
            Preview().SetPictureOf(mac, TPicture::Failed);
    }
}

void TFileWizard::ShowStatus(TMacAddr mac, const TRowStatus& status)
{
    Preview().SetPictureOf(mac, status.Picture());
    if (HasStatusColumn())
        Preview().SetTextOf(mac, StatusColumn, status.Text);
    else // a picture alone would not say why a device was refused, such as for an empty file
        Preview().SetToolTipOf(mac, status.Text);
}

bool TFileWizard::HasStatusColumn() const
{
    return Preview().model()->columnCount() > StatusColumn;
}
