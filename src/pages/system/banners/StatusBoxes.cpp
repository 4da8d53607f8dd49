#include "pages/system/banners/StatusBoxes.h"

#include "pages/ModuleCallback.h"
#include "pages/StatusServer.h"
#include "pages/SyslogServer.h"
#include "pages/system/banners/PanelDrawing.h"
#include "protocol/sessions/Probes.h"
#include "protocol/sessions/Rings.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Text.h"

#include <QFormLayout>
#include <QPainter>
#include <QToolButton>

namespace Banners
{
namespace
{

// A box is hardly higher than the panel, so its lines sit closer than those of a page.
void FillClosely(QGroupBox* box, const Ui::TItem& content)
{
    content.Fill(box);
    content.Layout()->setContentsMargins(8, 4, 8, 4);
    content.Layout()->setSpacing(4);
}

} // namespace

TStatusLamp::TStatusLamp(const QString& name)
{
    setAccessibleName(name);
    setFixedSize(16, 16);
}

void TStatusLamp::SetState(TState state)
{
    if (std::exchange(m_State, state) == state)
        return;
    setAccessibleDescription(state == TState::Good ? "Good" : state == TState::Error ? "Error" : "");
    update();
}

void TStatusLamp::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(1.25, 1.25);
    const QRgb colour = m_State == TState::Good ? 0x008000 : m_State == TState::Error ? 0xFF0000 : 0xC0C0C0;
    PaintLens(painter, QRectF(rect()).center() / 1.25, colour);
}

TStatusBox::TStatusBox() : QGroupBox("Status")
{
    Ui::Grid lines;
    for (TStatusLamp* lamp : {m_StatusOnline, m_StatusQuery, m_StatusIp, m_StatusFault})
        lines.Add({lamp, lamp->accessibleName()});
    QLabel* note = Ui::Label("* Red as Error");
    note->setForegroundRole(QPalette::PlaceholderText);
    FillClosely(this, lines.Add({"", note}));
}

void TStatusBox::UpdateStatus(const Intp::TDevice* device)
{
    const auto show = [](TStatusLamp* lamp, bool isKnown, bool isError) {
        using enum TStatusLamp::TState;
        lamp->SetState(!isKnown ? Unknown : isError ? Error : Good);
    };
    const Status::TStatusServer* monitor = ModuleCallback().GetStatusServer();
    const uint32_t status = monitor ? monitor->GetStatus(device) : 0;
    show(m_StatusOnline, device, status & Status::sfOffline);
    show(m_StatusQuery, device, status & Status::sfQueryFail);
    show(m_StatusIp, device, status & Status::sfIpDifferent);

    const auto record = device ? device->GetProperty<Intp::TPropertyIntpPing2>() : Intp::TPropertyIntpPing2();
    show(m_StatusFault, record.Valid, record.PowerFaults != 0 || !record.PortFaults.IsEmpty());
}

TSyslogBox::TSyslogBox()
    : QGroupBox("Syslog"),
      m_LogNum(Ui::Label()),
      m_LogUnread(Ui::Label()),
      m_LogLDate(Ui::Label()),
      m_LogLTime(Ui::Named("Last time", Ui::Label())),
      m_OpenLog(Ui::Named("Open Log", new QToolButton))
{
    m_OpenLog->setIcon(Ui::Icon(Ui::TPicture::Edit));
    m_OpenLog->setToolTip("Open Log");
    connect(m_OpenLog, &QToolButton::clicked, this, &TSyslogBox::EventOnOpenLogClick);
    m_LogLDate->setMinimumWidth(fontMetrics().horizontalAdvance("0000-00-00"));

    const Ui::Form counts{{"&Num:", m_LogNum}, {"&Unread:", m_LogUnread}, {"&Last:", m_LogLDate}, {"", m_LogLTime}};
    FillClosely(this, Ui::Row{counts, Ui::Column{m_OpenLog}});
    static_cast<QFormLayout*>(counts.Layout())->setVerticalSpacing(4);
}

void TSyslogBox::UpdateSyslog(const Intp::TDevice* device)
{
    const Syslog::TSyslogServer* store = ModuleCallback().GetSyslogServer();
    const Syslog::TSenderSummary log = store && device ? store->GetSummary(device->GetIp()) : Syslog::TSenderSummary();
    m_LogNum->setNum(log.Total);
    m_LogUnread->setNum(log.Unread);
    m_LogLDate->setText(log.Newest.isNull() ? QString() : Ui::DateText(log.Newest.date()));
    m_LogLTime->setText(log.Newest.toString("HH:mm:ss"));
    m_OpenLog->setEnabled(log.Total != 0);
}

void TSyslogBox::EventOnOpenLogClick()
{
    Syslog::TSyslogServer* store = ModuleCallback().GetSyslogServer();
    const Intp::TDevice* device = ModuleCallback().GetCurrentDevice();
    if (store && device)
        store->OpenViewer(device->GetIp());
}

TRedundancyBox::TRedundancyBox(const std::vector<TRedundancyChoice>& choices, bool showsHardwareMode)
    : QGroupBox("Redundancy")
{
    Ui::Column lines;
    if (showsHardwareMode)
    {
        m_Hardware = Ui::CheckBox("&Hardware Mode");
        lines.Add(m_Hardware);
    }
    for (const TRedundancyChoice& choice : choices)
    {
        QRadioButton* radio = Ui::RadioButton(choice.Caption);
        radio->setAutoExclusive(false); // or the last one could not be cleared
        m_Radios.emplace(choice.Type, radio);
        lines.Add(radio);
    }
    FillClosely(this, lines);
    lines.Layout()->setSpacing(0);

    // Disabled, yet as readable as the other boxes.
    QPalette colours = palette();
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::Base})
        colours.setColor(QPalette::Disabled, role, colours.color(QPalette::Active, role));
    setPalette(colours);
    setEnabled(false);
}

void TRedundancyBox::UpdateRedundancy(const Intp::TDevice* device)
{
    const auto record = device ? device->GetProperty<Intp::TPropertyRedundancy>() : Intp::TPropertyRedundancy();
    for (const auto& [type, radio] : m_Radios)
        radio->setChecked(record.Valid && type == record.RedundancyType);
    if (m_Hardware)
        m_Hardware->setChecked(record.Valid && record.Enabled);
}

} // namespace Banners
