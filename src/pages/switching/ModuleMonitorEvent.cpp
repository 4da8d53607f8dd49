#include "pages/switching/ModuleMonitorEvent.h"

#include "protocol/sessions/Monitoring.h"
#include "ui/Layout.h"
#include "ui/Text.h"

using namespace Intp;
using namespace Ui;

namespace
{

constexpr qsizetype LinesPerPage = 100;

} // namespace

TModuleMonitorEvent::TModuleMonitorEvent() : TNativePage("System Event Log", TReadPlan::Of<TSessionMonitorEventGet>())
{
    m_Log->setReadOnly(true);
    m_Pages->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Column{Form{{"View &Page:", m_Pages}}, Named("Log", m_Log), Buttons{ClearButton<TSessionMonitorEventClear>()}}.Fill(
        this);
}

void TModuleMonitorEvent::Fill(const TDevice* device)
{
    m_Lines.clear();
    TChoices pages;
    if (const auto* log = ValidRecord<TPropertyMonitorEvent>(device))
    {
        for (const TPropertyMonitorEventEntry& entry : log->Entries)
            m_Lines.prepend(DeviceText(entry.Head) + ": " + DeviceText(entry.Text));
        for (int page = 0; page == 0 || page * LinesPerPage < m_Lines.size(); ++page)
            pages.emplace_back(page, QString::asprintf("Page.%02d", page + 1));
    }
    m_Pages->SetChoices(pages);
    EventOnPagesChange();
}

void TModuleMonitorEvent::EventOnPagesChange()
{
    m_Log->setPlainText(m_Lines.mid(m_Pages->Code() * LinesPerPage, LinesPerPage).join('\n'));
}
