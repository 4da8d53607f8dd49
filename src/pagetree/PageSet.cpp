#include "pagetree/PageSet.h"

#include "pagetree/PageTable.h"

TModule* TPageSet::Page(std::string_view className)
{
    const auto table = PageTable();
    const auto row = std::ranges::find(table, className, &TPageClass::Name);
    if (row == table.end())
        return nullptr;

    std::unique_ptr<TModule>& page = m_Pages[row->Name];
    if (!page)
        page = row->Create();
    return page.get();
}

TModule* TPageSet::Banner(int typeIndex)
{
    return Page(BannerClassOf(Intp::TDeviceType::At(typeIndex).Banner));
}
