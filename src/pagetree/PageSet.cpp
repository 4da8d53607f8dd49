#include "pagetree/PageSet.h"

#include "pages/redundancy_security/ModuleRedundancyRstp.h"
#include "pages/redundancy_security/RingPages.h"
#include "pagetree/PageTable.h"

namespace
{

void SetOptions(TModule& page)
{
    if (auto* rstp = dynamic_cast<TModuleRedundancyRstp*>(&page))
        rstp->SetExclusiveMode(true);
    if (auto* ring = dynamic_cast<TModuleRedundancyKavrin*>(&page))
        ring->SetExclusiveMode(true);
}

} // namespace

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
