#include "pages/redundancy_security/ModuleWarningEvent.h"

#include "pages/PortLayout.h"
#include "protocol/TypeWord.h"
#include "protocol/sessions/Ports.h"
#include "protocol/sessions/Warnings.h"
#include "ui/Layout.h"

#include <QSplitter>

using namespace Intp;
using namespace Ui;

namespace
{

enum
{
    NameColumn,
    SyslogColumn,
    SmtpColumn,
    BitColumn // not shown: the event kind, or the port's index
};

// The code of a port's choice is made of these.
constexpr int LinkUp = 1;
constexpr int LinkDown = 2;

// By event kind.
QStringList EventNames(int type)
{
    if (ReportsPowerStatus(type))
        return {"System Cold Start", "Power Status", "SNMP Authentication Failure", "Kavrin Topology Change"};
    return {"Device cold start", "Device warm start", "Authentication Failure",
            IsSecondGeneration(type) ? "Umbrane Topology Change" : "Kavrin Topology Change"};
}

std::vector<TValues> SystemRows(const TDevice* device, uint32_t kinds, const TWarningEvents& events)
{
    const QStringList names = device ? EventNames(device->GetType()) : QStringList();
    std::vector<TValues> rows;
    for (int kind = 0; kind < names.size(); ++kind)
        if (kinds >> kind & 1)
            rows.push_back({names[kind], events.SysSyslog >> kind & 1, events.SysSmtp >> kind & 1, kind});
    return rows;
}

int LinkChoice(int port, TPortMask up, TPortMask down)
{
    return (up.Has(port) ? LinkUp : 0) | (down.Has(port) ? LinkDown : 0);
}

void StoreLinkChoice(int64_t choice, int port, TPortMask& up, TPortMask& down)
{
    up.Set(port, choice & LinkUp);
    down.Set(port, choice & LinkDown);
}

std::vector<TValues> PortRows(const TDevice* device, const TWarningEvents& events)
{
    std::vector<TValues> rows;
    for (const TPort& port : TPortLayout::NamedOrNumbered(device).Maskable())
        rows.push_back({PortCaption(port.Row), LinkChoice(port.Index, events.PortUpSyslog, events.PortDownSyslog),
                        LinkChoice(port.Index, events.PortUpSmtp, events.PortDownSmtp), port.Index});
    return rows;
}

QWidget* Titled(const QString& title, TEditTable* list)
{
    QLabel* label = Label(title);
    QFont font;
    font.setBold(true);
    label->setFont(font);
    label->setBuddy(&list->Table());
    return Column{label, list}.ToWidget();
}

} // namespace

TModuleWarningEvent::TModuleWarningEvent()
    : TNativePage("Event Settings",
                  TReadPlan::Chain<TSessionWarningSmtpGet, TSessionWarningSyslogGet, TSessionWarningEventGet>()
                      .OnFull<TSessionPortNameGet, TSessionWarningSmtpGet>()
                      .OnPlain<TSessionPortNameGet, TSessionWarningEventGet>())
{
    m_SysList = NewList("System Event", "Event", {"Disable", "Enable"});
    m_PortList = NewList("Port Event", "Port No.", {"Disable", "Link Up", "Link Down", "Link Up & Down"});

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->setChildrenCollapsible(false);
    splitter->setHandleWidth(12);
    splitter->addWidget(Titled("&System Event:", m_SysList));
    splitter->addWidget(Titled("&Port Event:", m_PortList));
    splitter->setSizes({2000, 3000}); // shares of the height
    Column{splitter, Buttons{m_Apply}}.Fill(this);
}

TEditTable* TModuleWarningEvent::NewList(const QString& name, const QString& firstTitle, const TChoices& choices)
{
    auto* list = new TEditTable(name, {TColumn::Fixed(firstTitle), TColumn::Choice("Syslog", "Syslog:", choices),
                                       TColumn::Choice("SMTP", "SMTP:", choices)});
    list->IsEditable = [this](int, int column) { return column == SyslogColumn ? m_SyslogOffered : m_SmtpOffered; };
    return list;
}

void TModuleWarningEvent::Fill(const TDevice* device)
{
    m_SyslogOffered = RecordOr<TPropertyWarningSyslog>(device).Mode != TWarningSyslogSettings::Disabled;
    m_SmtpOffered = RecordOr<TPropertyWarningSmtp>(device).Enable;

    const TPropertyWarningEvent events = RecordOr<TPropertyWarningEvent>(device);
    m_SysList->SetRows(SystemRows(device, m_EventKinds, events));
    m_PortList->SetRows(PortRows(device, events));
    // Unread, every cell shows "Disable", which would switch all reports off.
    m_Apply->setEnabled(events.Valid && (m_SyslogOffered || m_SmtpOffered));
}

void TModuleWarningEvent::EventOnApplyClick()
{
    TWarningEvents events;
    for (const TValues& row : m_SysList->Rows())
    {
        events.SysSyslog |= static_cast<uint32_t>(row[SyslogColumn].Number << row[BitColumn].Number);
        events.SysSmtp |= static_cast<uint32_t>(row[SmtpColumn].Number << row[BitColumn].Number);
    }
    for (const TValues& row : m_PortList->Rows())
    {
        const int port = static_cast<int>(row[BitColumn].Number);
        StoreLinkChoice(row[SyslogColumn].Number, port, events.PortUpSyslog, events.PortDownSyslog);
        StoreLinkChoice(row[SmtpColumn].Number, port, events.PortUpSmtp, events.PortDownSmtp);
    }
    ApplySelected<TSessionWarningEventSet>(events);
}
