#include "pages/system/transfer/TransferPage.h"

#include "protocol/sessions/Basics.h"
#include "ui/Text.h"

using namespace Intp;
using namespace Transfer;

namespace
{

QStringList Titles(bool hasFileColumn)
{
    QStringList titles{"Model", "Kernel Ver.", "Firmware Ver.", "MAC", "IP Address", "Status"};
    if (hasFileColumn)
        titles << "Filename";
    return titles;
}

} // namespace

TTransferPage::TTransferPage(const QString& name, TListStyle style)
    : TNativePage(name), m_Style(style), m_ListView(new Ui::TTable("Devices", Titles(style.HasFileColumn)))
{
    m_Runner.OnStatus = [this](TMacAddr mac, const TRowStatus& status) { ShowStatus(mac, status); };
    m_Runner.OnFinished = [this] {
        OnRunFinished();
        UpdateControls();
    };
}

void TTransferPage::Notify(TDevice* device, uint16_t code, uint16_t param)
{
    if (!IsBusy())
        TNativePage::Notify(device, code, param);
    else if (code == ncSelect)
        show(); // after a forced leave; a page that cannot be left must at least be seen
}

bool TTransferPage::Leave(bool force)
{
    return (force || !IsBusy()) && TNativePage::Leave(force);
}

int TTransferPage::Refresh(bool full)
{
    if (full)
        QuerySelected<TSessionBasicsSettingsGet>(this);
    return 0;
}

void TTransferPage::Run(const std::vector<TMacAddr>& devices, TPolicy policy)
{
    for (int row = 0; row < m_ListView->RowCount(); ++row)
        m_ListView->SetPicture(row, Ui::TPicture::None);
    policy.Lost = Failure("Error");
    m_Runner.Start(devices, std::move(policy));
    UpdateControls();
}

std::vector<TMacAddr> TTransferPage::ListedDevices() const
{
    std::vector<TMacAddr> macs;
    for (const int row : m_ListView->RowsAsShown())
        macs.emplace_back(m_ListView->RowAt(row).Key->Mac());
    return macs;
}

TDeviceLabel TTransferPage::ShownLabel(TMacAddr mac) const
{
    const auto& cells = m_ListView->RowAt(RowOf(mac)).Cells;
    return {cells[ModelColumn].Text, cells[KernelColumn].Text, cells[FirmwareColumn].Text, cells[IpColumn].Text};
}

void TTransferPage::ShowStatusOfAll(const TRowStatus& status)
{
    for (int row = 0; row < m_ListView->RowCount(); ++row)
    {
        m_ListView->SetPicture(row, status.Picture());
        m_ListView->SetText(row, StatusColumn, status.Text);
    }
}

void TTransferPage::Fill(const TDevice*)
{
    TDeviceList devices = SelectedDevices();
    std::erase_if(devices, [](const TDevice* device) { return !device->IsLogin(); });

    Ui::TRows rows;
    for (const TDevice* device : devices)
    {
        const TDeviceLabel label = LabelOf(*device, m_Style.FirmwareForm);
        const auto mac = device->GetMac().Octets();
        Ui::TRow row{label.Model, label.Kernel, label.Firmware, Ui::MacText(mac), label.Ip, ""};
        if (m_Style.HasFileColumn)
            row.Cells.emplace_back();
        rows.push_back(row.WithKey(mac));
    }
    m_ListView->SetRows(std::move(rows));
    OnListed(devices);
    UpdateControls();
}

void TTransferPage::OnResult(const TResult& result)
{
    const auto row = m_ListView->Find(result.Mac.Octets());
    if (!row || !result.Device())
        return;
    const TDeviceLabel label = LabelOf(*result.Device(), m_Style.FirmwareForm);
    m_ListView->SetText(*row, KernelColumn, label.Kernel);
    m_ListView->SetText(*row, FirmwareColumn, label.Firmware);
}

void TTransferPage::ShowStatus(TMacAddr mac, const TRowStatus& status)
{
    m_ListView->SetPicture(RowOf(mac), status.Picture());
    m_ListView->SetText(RowOf(mac), StatusColumn, status.Text);
}
