#include "harness/PageTest.h"
#include "pagetree/PageSet.h"

using EventKinds = TPageTest;

TEST_F(EventKinds, FollowTheLastTreeOfAFamilyThatNamesThem)
{
    Host.ConnectSelected();
    TPageSet pages;
    // The page does not exist yet when the first tree is built.
    for (const auto& [typeWord, kinds] : std::vector<std::pair<int, int>>{{0x104, 2}, {2, 2}, {1, 4}, {4, 2}, {0, 4}})
    {
        pages.PrepareFor(typeWord);
        TModule& page = *pages.Page("TModuleWarningEvent");
        page.Notify(nullptr, ncSelect, 0);
        const auto& list = Operator::Find<QAbstractItemView>(*page.GetControl(), "System Event");
        EXPECT_EQ(Operator::RowTexts(list).size(), kinds) << typeWord;
    }
}
