#include "harness/PageTest.h"
#include "lab/commands/Rings.h"
#include "tools/wizards/WizardGroupRGFrame.h"

using namespace std::chrono_literals;
using namespace Operator;
using testing::ElementsAre;
using testing::IsEmpty;
using Ui::TPicture::Done;
using Ui::TPicture::Failed;
using Ui::TPicture::None;

namespace
{

constexpr int SringSet = 0x301;

class GroupRingWizard : public TPageTest
{
protected:
    QWidget& OpenRunStep()
    {
        QWidget& page = Host.Open<TWizardGroupRGFrame>();
        for (const char* button : {"Next", "Select All", "Next"})
            Host.Click(button);
        return page;
    }

    // In the order in which the devices were connected.
    std::vector<Ui::TPicture> Pictures()
    {
        const auto& preview = Find<Ui::TTable>(Host.Window(), "Preview");
        std::vector<Ui::TPicture> pictures;
        for (int row = preview.RowCount() - 1; row >= 0; --row)
            pictures.push_back(preview.Cell(row, 0).Picture);
        return pictures;
    }
};

TEST_F(GroupRingWizard, OffersTheCommonPortsAndUsesEachOnlyOnce)
{
    Host.Connect({.PortNum = 28});
    Host.Connect({.PortNum = 4});
    QWidget& page = OpenRunStep();
    EXPECT_THAT(ItemsOf(page, "Homing Port"), ElementsAre("NO USE", "PORT.01", "PORT.02", "PORT.03", "PORT.04"));

    Choose(page, "Homing Port", "PORT.02");
    Host.Apply();
    EXPECT_THAT(Desktop.TakeTexts(), ElementsAre("Duplicated Ports!"));
    EXPECT_THAT(Host.Payloads(SringSet), IsEmpty());

    Choose(page, "1st Ring Port", "PORT.04");
    Choose(page, "Homing Port", "PORT.01");
    Host.Apply();
    EXPECT_THAT(Host.Payloads(SringSet),
                ElementsAre(Hex("01 01 03 01 00 00 00 01 00"), Hex("01 01 03 01 00 00 00 01 00")));

    Host.Connect({.PortNum = 1});
    EXPECT_FALSE(IsEnabled(OpenRunStep(), "Apply"));
}

TEST_F(GroupRingWizard, ARefusedDeviceLosesItsHighlightThoughNothingMoves)
{
    Host.Connect().Remote.State<Lab::TRedundancy>().Running = Lab::TFunction::Rstp;
    QWidget& page = Host.Open<TWizardGroupRGFrame>();
    Host.Click("Next");
    Host.Click("Select All");
    EXPECT_EQ(Desktop.Texts().size(), 1);
    EXPECT_FALSE(IsEnabled(page, "Select") || IsEnabled(page, "Next"));
}

TEST_F(GroupRingWizard, TheGuardFailsSilentDevicesForGoodAndLastsLongerAfterASave)
{
    Host.Connect();
    Lab::TDevice& savesByItself = Host.Connect({.Type = 2}).Remote;
    Lab::TDevice& slow = Host.Connect().Remote;
    QWidget& page = OpenRunStep();
    slow.Faults.Delay = 6s;

    Host.Apply();
    Host.Advance(4999ms);
    EXPECT_THAT(Pictures(), ElementsAre(Done, Done, None));
    EXPECT_FALSE(IsEnabled(page, "Save"));
    Host.Advance(1min);
    EXPECT_THAT(Pictures(), ElementsAre(Done, Done, Failed));
    Screenshot(Host.Window(), "TWizardGroupRGFrame-2");

    Host.Click("Save");
    EXPECT_FALSE(IsEnabled(page, "Apply"));
    Host.Advance(6s);
    EXPECT_THAT(Pictures(), ElementsAre(Done, None, Done));
    EXPECT_EQ(savesByItself.Saves, 0);

    Host.Apply();
    Host.Advance(1min);
    EXPECT_THAT(Pictures(), ElementsAre(Done, Done, Done));
}

} // namespace
