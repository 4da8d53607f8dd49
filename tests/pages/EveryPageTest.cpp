#include "harness/EveryPage.h"

#include <QAbstractButton>

using namespace std::chrono_literals;

TEST_P(EveryPage, ReadsChangesAndBearsFailure)
{
    const TPageCase& given = GetParam();
    auto [device, remote] = Host.ConnectSelected(given.Model);
    if (given.Prepare)
        given.Prepare(remote);
    QWidget& page = *Host.Open(given.Create()).GetControl();
    ASSERT_TRUE(page.isVisible());
    Operator::Screenshot(Host.Window(), given.Class);
    given.ExpectShown(page);
    const std::vector<int> reads = Host.TakeCommands();

    if (given.Change)
    {
        given.Change(page);
        Host.Advance(2s);
        given.ExpectChanged(page, remote);
    }
    EXPECT_THAT(Desktop.TakeTexts(), testing::IsEmpty());

    // One read after another fails, the last first. Whatever button is still offered must be safe to press.
    Desktop.LeaveNoticesOpen = true;
    for (auto read = reads.rbegin(); read != reads.rend(); ++read)
    {
        remote.Faults.Status[*read] = 9;
        Host.Reenter();
        Host.Settle();
        EXPECT_TRUE(page.isVisible()) << "after a failed read of " << *read;
        for (QAbstractButton* apply : page.findChildren<QAbstractButton*>())
            if (apply->text() == "&Apply")
                apply->click();
        Host.Advance(2s);
    }

    Intp::DeleteDevice(device.GetMac());
    EXPECT_NE(page.isEnabled(), given.NoticesRemoval);
}
