#include "tools/wizards/WizardGroupIpFrame.h"

#include "netutil/Adapters.h"
#include "pages/ModuleCallback.h"
#include "protocol/sessions/Login.h"
#include "ui/Messages.h"
#include "ui/Text.h"

using namespace Intp;
using namespace Ui;

namespace
{

constexpr TDuration ApplyGuard{30000};
constexpr int OriginalIpColumn = 2;
constexpr int NewIpColumn = 3;

TWizardDescription Description()
{
    return {.Name = Wizards::GroupIpName,
            .Title = "Group IP Setting Wizard",
            .Paragraphs = {"Group IP Setting Wizard helps you walk through whole IP address configure\n"
                           "process of a group of devices. A few steps would be taken during this process:",
                           "STEP 1. Select one or more devices to be configured.",
                           "STEP 2. Configure the IP address range or DHCP IP address", "STEP 3. Apply settings"},
            .RunTitle = "Configure the IP address range or DHCP IP ",
            .RunCaption = "&Apply",
            .PreviewTitles = {"Model", "MAC", "Original IP", "New IP"},
            .OffersLoggedOutDevices = true};
}

} // namespace

TWizardGroupIpFrame::TWizardGroupIpFrame(TAddressSource stationAddresses)
    : TRoundWizard(Description()), m_StationAddresses(std::move(stationAddresses))
{
    const Form range{
        {"IP &Begin:", m_IpBegin},
        {"IP &End:", m_IpEnd},
        {"Net&mask:", m_Netmask},
        {"&Gateway:", m_Gateway},
    };
    SetRunControls(Column{m_Dhcp, m_Range, range},
                   {Button("Save ", TPicture::Save, [this] { EventOnSaveClick(); }),
                    Button("&First", TPicture::Previous, [this] { ShowDescription(); })},
                   NewMoveButtons());

    m_Dhcp->setChecked(true);
    for (TIpEdit* edit : {m_IpBegin, m_IpEnd, m_Netmask, m_Gateway})
    {
        connect(edit, &QLineEdit::textEdited, this, [this] { ShowPlan(); });
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { Normalise(*edit); });
    }
    Preview().OnSelectionChanged = [this] { EventOnPreviewSelect(); };
    EventOnPreviewSelect();
}

QWidget* TWizardGroupIpFrame::NewMoveButtons()
{
    using Wizards::PictureButton;
    m_MoveTop = PictureButton("Move Top", TPicture::MoveTop, [this] { MovePreviewRow(-Preview().RowCount(), false); });
    m_MoveUp = PictureButton("Move Up", TPicture::MoveUp, [this] { MovePreviewRow(-1, true); });
    m_MoveDown = PictureButton("Move Down", TPicture::MoveDown, [this] { MovePreviewRow(1, true); });
    m_MoveBottom =
        PictureButton("Move Bottom", TPicture::MoveBottom, [this] { MovePreviewRow(Preview().RowCount(), false); });
    return Column{Stretch{}, m_MoveTop, m_MoveUp, m_MoveDown, m_MoveBottom, Stretch{}}.ToWidget();
}

TGroupIpPlan TWizardGroupIpFrame::ReadPlan() const
{
    return {.Dhcp = m_Dhcp->isChecked(),
            .Begin = m_IpBegin->Ip(),
            .End = m_IpEnd->Ip(),
            .Netmask = m_Netmask->Ip(),
            .Gateway = m_Gateway->text().trimmed().isEmpty() ? 0 : m_Gateway->Ip()};
}

bool TWizardGroupIpFrame::ShowPlan()
{
    const TGroupIpPlan plan = ReadPlan();
    const bool isValid = plan.IsValidFor(size_t(Preview().RowCount()), m_StationAddresses());
    for (int row = 0; row < Preview().RowCount(); ++row)
    {
        const QString text = plan.Dhcp ? "DHCP" : IpText(isValid ? plan.At(size_t(row)).Ip : 0);
        if (Preview().Cell(row, NewIpColumn).Text != text)
            Preview().SetText(row, NewIpColumn, text);
    }
    SetReady(isValid);
    return isValid;
}

// An unreadable netmask or gateway stays as typed: rewritten as 255.255.255.255 it would pass, and be sent.
void TWizardGroupIpFrame::Normalise(TIpEdit& edit)
{
    if (edit.Ip() || &edit == m_IpBegin || &edit == m_IpEnd)
        edit.SetIp(edit.Ip().value_or(LimitedBroadcastIp));
}

void TWizardGroupIpFrame::MovePreviewRow(int distance, bool keepHighlight)
{
    const auto from = Preview().SelectedRow();
    if (!from)
        return;
    const int to = std::clamp(*from + distance, 0, Preview().RowCount() - 1);
    Preview().setFocus();
    Preview().MoveRow(*from, to);
    ShowPlan();
    if (keepHighlight)
        Preview().Select(to);
}

void TWizardGroupIpFrame::EventOnMethodClick()
{
    for (TIpEdit* edit : {m_IpBegin, m_IpEnd, m_Netmask, m_Gateway})
    {
        edit->setEnabled(m_Range->isChecked());
        if (m_Range->isChecked())
            Normalise(*edit);
    }
    ShowPlan();
}

void TWizardGroupIpFrame::EventOnPreviewSelect()
{
    const auto row = Preview().SelectedRow();
    for (QPushButton* button : {m_MoveTop, m_MoveUp})
        button->setEnabled(row && *row > 0);
    for (QPushButton* button : {m_MoveDown, m_MoveBottom})
        button->setEnabled(row && *row < Preview().RowCount() - 1);
}

void TWizardGroupIpFrame::Run()
{
    // The plan was judged as it was typed, and the station may have taken one of its addresses since, even while the
    // operator was being asked for the login.
    if (!ShowPlan())
        return;
    const auto login = ModuleCallback().PromptLogin();
    // Another page may have been selected while the operator was being asked.
    if (!login || login->User.empty() || !IsOnRunStep() || !ShowPlan())
        return;

    const TMd5Digest digest = MakeLoginDigest(*login);
    const TGroupIpPlan plan = ReadPlan();
    m_IsApplying = true;
    StartRound(Preview().Macs(), ApplyGuard, [&](TDevice& device, size_t position, TWizard* owner) {
        TIpConfiguration request = plan.At(position);
        request.Login = digest;
        // The address that a DHCP server will give is not known, so the device keeps its present one until then.
        device.SetNewIp(request.Dhcp ? device.GetIp() : request.Ip);
        return StartSession<TSessionBasicsIPConfSet>(device, owner, request);
    });
}

void TWizardGroupIpFrame::EventOnSaveClick()
{
    m_IsApplying = false;
    StartSaveRound(Preview().Macs());
}

void TWizardGroupIpFrame::OnAnswer(TMacAddr mac, bool isDone)
{
    TRoundWizard::OnAnswer(mac, isDone);
    EmptyArpCache();
    if (const TDevice* device = GetDevice(mac); device && isDone && m_IsApplying)
    {
        Preview().SetTextOf(mac, OriginalIpColumn, IpText(device->GetIp()));
        Devices().SetChosenIp(mac, IpText(device->GetIp()));
    }
}

void TWizardGroupIpFrame::OnRoundCompleted()
{
    TRoundWizard::OnRoundCompleted();
    ShowMessage("Group IP Setting finish.");
}
