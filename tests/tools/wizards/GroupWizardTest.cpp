#include "tools/wizards/GroupWizard.h"

#include "harness/PageTest.h"
#include "protocol/sessions/Basics.h"
#include "tools/wizards/WizardFrame.h"

#include <QTest>

using namespace Operator;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

// A wizard for devices of one model, whose run lasts until the test ends it.
class TEndlessWizard final : public TGroupWizard
{
public:
    TEndlessWizard()
        : TGroupWizard({.Name = "Endless",
                        .RunCaption = "Go",
                        .PreviewTitles = {"Model", "Kernel Ver.", "Firmware Ver.", "MAC", "IP Address", "Status"},
                        .ShowsVersions = true,
                        .NeedsOneModel = true})
    {
        SetRunControls(Ui::CheckBox("Option"), {Ui::Button("Reboot")});
    }

    using TGroupWizard::SetRunning;

private:
    void OnRunStepEntered() override { SetReady(true); }
    void Run() override { SetRunning(true); }
};

class GroupWizard : public TPageTest
{
protected:
    TLabPair Connect(int host, const Lab::TModel& model = {})
    {
        return Host.Connect(model, {.Ip = Lab::Ip(10, 20, 1, host)});
    }
    QAbstractItemView& List(const QString& name) { return Find<QAbstractItemView>(Host.Window(), name); }
    QStringList Addresses(const QString& list) { return ColumnTexts(List(list), 4); }
};

TEST_F(GroupWizard, MovesLoggedInDevicesInReverseOrderAndSortsThemAsText)
{
    Host.Run<Intp::TSessionBasicsSettingsGet>(Connect(9).Device);
    Connect(10);
    Connect(11).Device.SetLogin(false);
    Connect(2);
    QWidget& page = Host.Open<TEndlessWizard>();
    QTest::keyClick(&page, Qt::Key_Return);
    EXPECT_THAT(RowTexts(List("Available devices")),
                ElementsAre("Lab Switch|v2.05|v1.12|02:4C:42:00:00:01|10.20.1.9",
                            "Lab Switch|Invalid|Invalid|02:4C:42:00:00:02|10.20.1.10",
                            "Lab Switch|Invalid|Invalid|02:4C:42:00:00:04|10.20.1.2"));
    EXPECT_FALSE(IsEnabled(page, "Next"));
    EXPECT_FALSE(IsEnabled(page, "Select"));

    Click(page, "Select All");
    EXPECT_THAT(Addresses("Selected devices"), ElementsAre("10.20.1.2", "10.20.1.10", "10.20.1.9"));
    EXPECT_EQ(List("Selected devices").selectionModel()->selectedRows().size(), 3);
    EXPECT_FALSE(IsEnabled(page, "Select All"));

    ClickHeader(List("Selected devices"), "IP");
    EXPECT_THAT(Addresses("Selected devices"), ElementsAre("10.20.1.10", "10.20.1.2", "10.20.1.9"));
    Click(page, "Unselect All");
    for (const char* button : {"Next", "Unselect", "Unselect All"})
        EXPECT_FALSE(IsEnabled(page, button)) << button;

    // The second click on the column counts although it is in the other list, and rows that arrive are not sorted in.
    ClickHeader(List("Available devices"), "IP");
    ClickRow(List("Available devices"), 2);
    Click(page, "Select");
    Click(page, "Select All");
    Click(page, "Next");
    EXPECT_THAT(Addresses("Preview"), ElementsAre("10.20.1.10", "10.20.1.2", "10.20.1.9"));
}

TEST_F(GroupWizard, RefusesASecondModel)
{
    Connect(1);
    Connect(2, {.Name = "Other"});
    QWidget& page = Host.Open<TEndlessWizard>();
    Click(page, "Next");
    Click(page, "Select All");
    EXPECT_THAT(Addresses("Selected devices"), IsEmpty());

    for (int attempt = 0; attempt < 2; ++attempt)
    {
        ClickRow(List("Available devices"), 0);
        Click(page, "Select");
    }
    EXPECT_THAT(Addresses("Selected devices"), ElementsAre("10.20.1.1"));
    EXPECT_EQ(Desktop.Texts(), QStringList(2, "You cannot select devices of different model!"));
}

TEST_F(GroupWizard, HoldsTheOperatorDuringARunAndIsEnteredAtItsDescription)
{
    Connect(1);
    auto& wizard = Host.Open<TEndlessWizard>();
    EXPECT_FALSE(Shows(wizard, "Reboot"));
    for (const char* button : {"Next", "Select All", "Next", "Prev", "Next", "Go"})
        Click(wizard, button);
    for (const char* control : {"Prev", "Go", "Option", "Reboot"})
        EXPECT_FALSE(IsEnabled(wizard, control)) << control;
    EXPECT_FALSE(wizard.Leave(false));

    wizard.SetRunning(false);
    EXPECT_TRUE(IsEnabled(wizard, "Reboot"));
    EXPECT_TRUE(wizard.Leave(false));
    Host.Reenter();
    EXPECT_FALSE(IsEnabled(wizard, "Prev"));
    Click(wizard, "Next");
    EXPECT_THAT(Addresses("Selected devices"), IsEmpty());
}

TEST_F(GroupWizard, TheCentreOpensWizardsByTheirPaths)
{
    QWidget& page = Host.Open<TWizardFrame>();
    Screenshot(Host.Window(), "TWizardFrame");
    for (const char* button : {"Group IP Setting Wizard", "Group Firmware Update Wizard", "Group Kavrin Wizard"})
        Click(page, button);
    EXPECT_THAT(Host.SelectedPaths, ElementsAre("Wizards/Group IP Setting", "Wizards/Group Firmware Update",
                                                "Wizards/Group Kavrin Setting"));
}

} // namespace
