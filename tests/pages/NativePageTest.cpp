#include "pages/NativePage.h"
#include "harness/PageTest.h"
#include "protocol/sessions/Basics.h"
#include "ui/Layout.h"

#include <QTest>

using namespace Intp;
using namespace std::chrono_literals;
using testing::Each;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

namespace
{

// Reads the settings and then the IP configuration, and counts its fills.
class TChainedPage : public TNativePage
{
public:
    TChainedPage()
        : TNativePage("Chained", TReadPlan::Chain<TSessionBasicsSettingsGet, TSessionBasicsIPConfGet>()
                                     .ReadBackAfter<TSessionBasicsSave>())
    {
        Ui::Column{Edit, ApplyButton([] { ApplySelected<TSessionBasicsSave>({}); })}.Fill(this);
    }

    QLineEdit* Edit = new QLineEdit;
    int Fills = 0;

private:
    void Fill(const TDevice*) override { ++Fills; }
};

using NativePage = TPageTest;

} // namespace

TEST_F(NativePage, FollowsItsChainOnEverySelectedDeviceAndRedrawsForTheCurrentOne)
{
    Host.ConnectSelected();
    Host.ConnectSelected();
    auto& page = Host.Open<TChainedPage>();
    // Each step of the chain is the page's, and goes ahead of the station's polls.
    EXPECT_THAT(Host.Sent, Each(Field(&TSentPacket::Asker, TAsker::Operator)));
    EXPECT_THAT(Host.TakeCommands(), ElementsAre(0x104, 0x104, 0x106, 0x106));
    EXPECT_EQ(page.Fills, 1);
    EXPECT_TRUE(page.isVisible() && page.isEnabled());

    EXPECT_EQ(page.Refresh(false), 2);
    EXPECT_THAT(Host.TakeCommands(), ElementsAre(0x106, 0x106));
}

TEST_F(NativePage, ShowsItselfWhenTheChainBreaksAndIsDisabledWithoutADevice)
{
    auto [device, remote] = Host.ConnectSelected();
    remote.Faults.Silent = true;
    auto& page = Host.Open<TChainedPage>();
    EXPECT_FALSE(page.isVisible());
    Host.Advance(60s);
    EXPECT_THAT(Host.TakeCommands(), ElementsAre(0x104));
    EXPECT_TRUE(page.isVisible());

    DeleteDevice(device.GetMac());
    EXPECT_EQ(page.Fills, 2);
    EXPECT_FALSE(page.isEnabled());
}

TEST_F(NativePage, ReturnAppliesAndThePageHoldsStillUntilItsReadBack)
{
    auto [device, remote] = Host.ConnectSelected();
    auto& page = Host.Open<TChainedPage>();
    Host.TakeCommands();
    page.Edit->setFocus();
    QTest::keyClick(page.Edit, Qt::Key_Return);
    Host.Advance(1500ms);
    Host.Apply(); // a second reply does not put the read-back off
    Host.Run<TSessionBasicsIPConfGet>(device);
    EXPECT_THAT(Host.TakeCommands(), ElementsAre(0x108, 0x108, 0x106));
    Host.Reenter(); // nor does leaving the page call it off
    Host.Settle();
    Host.TakeCommands();
    EXPECT_EQ(page.Fills, 1);

    Host.Advance(500ms);
    EXPECT_THAT(Host.TakeCommands(), ElementsAre(0x106));
    EXPECT_EQ(page.Fills, 2);
    Host.Advance(10s);
    EXPECT_THAT(Host.TakeCommands(), IsEmpty());
}
