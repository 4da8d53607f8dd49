#include "harness/PageTest.h"
#include "lab/commands/SpanningTree.h"
#include "pagetree/PageSet.h"

using namespace Operator;

class ExclusiveMode : public TPageTest
{
protected:
    TPageSet Pages;
};

TEST_F(ExclusiveMode, RstpShowsItsDefaultsWhileTheRingRuns)
{
    // A model tells of its ring in one of two records; the read of the other fails here.
    for (const auto& [type, otherRead] : {std::pair(0, 0x30A), std::pair(1, 0x300)})
    {
        auto [device, remote] = Host.Connect({.Type = type});
        remote.State<Lab::TRedundancy>().Running = Lab::TFunction::Kavrin;
        remote.State<Lab::TSpanningTree>().Rstp.MaxAge = 25;
        remote.Faults.Status[otherRead] = 9;
        Host.Select({&device});
        Host.Open(*Pages.Page("TModuleRedundancyRstp"));
        EXPECT_EQ(TextOf(Host.Window(), "Max Age Time"), "20") << type;

        remote.State<Lab::TRedundancy>().Running = Lab::TFunction::None;
        Host.Reenter();
        Host.Settle();
        EXPECT_EQ(TextOf(Host.Window(), "Max Age Time"), "25") << type;
    }
}

TEST_F(ExclusiveMode, TheRingShowsAsOffWhileRstpRuns)
{
    auto [device, remote] = Host.ConnectSelected();
    remote.State<Lab::TRedundancy>().Running = Lab::TFunction::Rstp;
    remote.State<Lab::TRedundancy>().Ring.Master = true;
    Host.Open(*Pages.Page("TModuleRedundancyKavrin"));
    EXPECT_FALSE(IsChecked(Host.Window(), "Ring Master"));

    remote.State<Lab::TRedundancy>().Running = Lab::TFunction::None;
    Host.Reenter();
    Host.Settle();
    EXPECT_TRUE(IsChecked(Host.Window(), "Ring Master"));
}
