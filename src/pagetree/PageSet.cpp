#include "pagetree/PageSet.h"

#include "pages/redundancy_security/ModuleRedundancyRstp.h"
#include "pages/redundancy_security/ModuleWarningEvent.h"
#include "pages/redundancy_security/RingPages.h"
#include "pagetree/PageTable.h"
#include "protocol/TypeWord.h"
#include "protocol/sessions/Warnings.h"

TModule* TPageSet::Page(std::string_view className)
{
    const auto table = PageTable();
    const auto row = std::ranges::find(table, className, &TPageClass::Name);
    if (row == table.end())
        return nullptr;

    std::unique_ptr<TModule>& page = m_Pages[row->Name];
    if (!page)
    {
        page = row->Create();
        SetOptions(*page);
    }
    return page.get();
}

TModule* TPageSet::Banner(int typeIndex)
{
    return Page(BannerClassOf(Intp::TDeviceType::At(typeIndex).Banner));
}

void TPageSet::PrepareFor(int typeWord)
{
    using TEvents = Intp::TWarningEvents;

    // Any other family leaves the kinds as they were.
    const int family = Intp::Family(typeWord);
    if (family == 0 || family == 1)
        m_EventKinds =
            TEvents::ColdStart | TEvents::PowerStatus | TEvents::AuthenticationFailure | TEvents::TopologyChange;
    else if (family == 4)
        m_EventKinds = TEvents::ColdStart | TEvents::TopologyChange;

    for (const auto& [name, page] : m_Pages)
        SetOptions(*page);
}

void TPageSet::SetOptions(TModule& page) const
{
    if (auto* rstp = dynamic_cast<TModuleRedundancyRstp*>(&page))
        rstp->SetExclusiveMode(true);
    if (auto* ring = dynamic_cast<TModuleRedundancyKavrin*>(&page))
        ring->SetExclusiveMode(true);
    if (auto* events = dynamic_cast<TModuleWarningEvent*>(&page))
        events->SetEventKinds(m_EventKinds);
}
