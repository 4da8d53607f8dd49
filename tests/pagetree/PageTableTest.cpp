#include "pagetree/PageTable.h"

#include "harness/PageTest.h"
#include "pagetree/PageSet.h"

#include <set>
#include <typeindex>

using PageClasses = TPageTest;

TEST_F(PageClasses, AllAreCreatedOnceAndEachIsOfAClassOfItsOwn)
{
    TPageSet pages;
    std::set<std::type_index> types;
    for (const TPageClass& row : PageTable())
    {
        SCOPED_TRACE(row.Name);
        TModule* const page = pages.Page(row.Name);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(pages.Page(row.Name), page);
        EXPECT_NE(page->GetControl(), nullptr);
        EXPECT_TRUE(page->Leave(false));
        types.emplace(typeid(*page));
    }
    EXPECT_EQ(types.size(), 115u);
    EXPECT_EQ(PageTable().size(), 115u);
    EXPECT_EQ(pages.Page("TModuleUnknown"), nullptr);
}
