#include "pages/switching/ModuleMonitorMirror.h"

#include "pages/PortLayout.h"
#include "protocol/sessions/Monitoring.h"
#include "protocol/sessions/Ports.h"
#include "ui/Layout.h"

using namespace Intp;
using namespace Ui;

namespace
{

enum
{
    TxColumn = 1,
    RxColumn
};

} // namespace

TModuleMonitorMirror::TModuleMonitorMirror() : TNativePage("Port Mirroring", TReadPlan::Of<TSessionMonitorMirrorGet>())
{
    m_Table =
        new TEditTable("Ports", {TColumn::FixedDeviceText("Port No."), TColumn::Flag("Source TX", "Source TX:", "Yes"),
                                 TColumn::Flag("Source RX", "Source RX:", "Yes")});
    m_Table->IsEditable = [](int row, int) { return row < TPortMask::Capacity; };
    Column{
        Form{{"Destination &TX Port:", m_DestTx}, {"Destination &RX Port:", m_DestRx}},
        m_Table,
        Buttons{Button("&Clear", TPicture::Clear, [this] { EventOnClearClick(); }),
                ApplyButton([this] { EventOnApplyClick(); })},
    }
        .Fill(this);
}

void TModuleMonitorMirror::Fill(const TDevice* device)
{
    const auto mirror = RecordOr<TPropertyMonitorMirror>(device);
    const TPortLayout layout = TPortLayout::Numbered(device);
    m_DestTx->SetChoices(layout.NameChoices());
    m_DestTx->SetCode(mirror.DestTx);
    m_DestRx->SetChoices(layout.NameChoices());
    m_DestRx->SetCode(mirror.DestRx);

    std::vector<TValues> rows;
    for (const TPort& port : layout)
        rows.push_back({port.Name, mirror.SrcTxMask.Has(port.Index), mirror.SrcRxMask.Has(port.Index)});
    m_Table->SetRows(std::move(rows));
}

void TModuleMonitorMirror::EventOnClearClick()
{
    for (int row = 0; row < m_Table->RowCount(); ++row)
        for (const int column : {TxColumn, RxColumn})
            m_Table->Set(row, column, false);
}

void TModuleMonitorMirror::EventOnApplyClick()
{
    TMirror mirror{.DestRx = m_DestRx->Code(), .DestTx = m_DestTx->Code()};
    for (int port = 0; port < m_Table->RowCount(); ++port)
    {
        mirror.SrcRxMask.Set(port, m_Table->Number(port, RxColumn) != 0);
        mirror.SrcTxMask.Set(port, m_Table->Number(port, TxColumn) != 0);
    }
    ApplySelected<TSessionMonitorMirrorSet>(mirror);
}

TModuleMonitorMirror2::TModuleMonitorMirror2()
    : TNativePage("Port Mirroring", TReadPlan::Of<TSessionPortNameGet, TSessionMonitorMirror2Get>())
{
    Column{
        Form{{"&Mode:", m_Mode}, {"A&nalysis Port:", m_DstPort}, {"M&onitored Port:", m_SrcPort}},
        Stretch{},
        Buttons{m_Apply},
    }
        .Fill(this);
}

void TModuleMonitorMirror2::Fill(const TDevice* device)
{
    if (!device)
        return;
    const TChoices ports = TPortLayout::NamedOrNumbered(device).RowChoices();
    TMirror2 mirror;
    if (ValidRecord<TPropertyMonitorMirror2>(device) && ValidRecord<TPropertyPortName>(device))
        mirror = device->GetProperty<TPropertyMonitorMirror2>();
    else if (ports.size() > 1)
        mirror = {.SrcPort = ports[0].Code, .DstPort = ports[1].Code};

    m_Mode->SetCode(mirror.Mode);
    m_SrcPort->SetChoices(ports);
    m_SrcPort->SetCode(mirror.SrcPort);
    m_DstPort->SetChoices(ports);
    m_DstPort->SetCode(mirror.DstPort);
    UpdateControls();
}

void TModuleMonitorMirror2::UpdateControls()
{
    const bool mirrors = m_Mode->Code() != 0;
    m_SrcPort->setEnabled(mirrors);
    m_DstPort->setEnabled(mirrors);
    m_Apply->setEnabled(!mirrors || m_SrcPort->Code() != m_DstPort->Code());
}

void TModuleMonitorMirror2::EventOnApplyClick()
{
    ApplySelected<TSessionMonitorMirror2Set>(
        {.Mode = m_Mode->Code(), .SrcPort = m_SrcPort->Code(), .DstPort = m_DstPort->Code()});
}
