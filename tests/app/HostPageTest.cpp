#include "HostPageFixture.h"
#include "pages/system/banners/FrontPanel.h"
#include "ui/Spinner.h"
#include "ui/Table.h"

using namespace Operator;
using namespace std::chrono_literals;
using Ui::TPicture;

using HostPage = THostPageFixture;

TEST_F(HostPage, WaitsForTheCurrentDeviceAndThenListsTheLogins)
{
    auto [first, firstRemote] = Host.Connect();
    auto [second, secondRemote] = Host.Connect({.Type = 23}); // takes the text login
    auto [third, thirdRemote] = Host.Connect();
    firstRemote.Faults.Delay = 2s;
    thirdRemote.Password = "another";
    Select({&first, &second, &third});

    ClickNode("Web Mode");
    EXPECT_TRUE(Find<Ui::TSpinner>(Frame).isVisible());
    EXPECT_FALSE(Shows(Frame, "Login"));
    Host.Advance(2s);
    EXPECT_FALSE(Find<Ui::TSpinner>(Frame).isVisible());
    EXPECT_FALSE(IsEnabled(Frame, "Login"));

    const Ui::TTable& list = Find<Ui::TTable>(Frame, "Devices");
    const auto pictures = [&] {
        return std::array{list.Cell(0, 0).Picture, list.Cell(1, 0).Picture, list.Cell(2, 0).Picture};
    };
    EXPECT_EQ(RowTexts(list), QStringList({"10.20.1.1", "10.20.1.2", "10.20.1.3"}));

    Host.Click("Logout");
    EXPECT_EQ(pictures(), (std::array{TPicture::None, TPicture::Cancel, TPicture::Cancel}));
    Host.Advance(2s);
    Type(Frame, "User Name", Lab::FactoryUser);
    Type(Frame, "Password", Lab::FactoryPassword);
    Host.Click("Login");
    Host.Advance(2s);
    EXPECT_EQ(pictures(), (std::array{TPicture::Accept, TPicture::Accept, TPicture::Cancel}));
    EXPECT_EQ(secondRemote.Count(0x11), 1u);
    Screenshot(Frame, "host-login-list");
}

TEST_F(HostPage, SendsDevicesThatCannotShowWebPagesToTheLoginOrThePassword)
{
    auto [device, remote] = Host.Connect();
    Select({&device});
    Host.Settings.FactoryPassword = "from the factory";

    for (const auto& [name, password] :
         {std::pair{"Lumbrey", "from the factory"}, {"Tabbish", "a:b"}, {"Tabbish", "@"}})
    {
        device.SetName(name);
        device.SetCredentials({"admin", password});
        ClickNode("System Information");
        EXPECT_EQ(SelectedNode(), "Admin Password") << name;
    }

    remote.LoggedIn = false;
    device.SetLogin(false);
    for (const char* node : {"System Information", "Admin Password"})
    {
        ClickNode(node);
        EXPECT_EQ(SelectedNode(), "Web Mode") << node;
    }
    EXPECT_FALSE(Shows(Frame, "Web page"));
}

TEST_F(HostPage, AFamilyWithoutATreeShowsNothingAndKeepsNoPageOfTheLast)
{
    Select({&Host.Connect().Device});
    ClickNode("Web Mode");
    auto [device, remote] = Host.Connect({.Type = 18});
    device.SetLogin(false);
    Select({&device});

    QTest::mouseClick(Tree.viewport(), Qt::LeftButton);
    Host.Advance(3s);
    EXPECT_EQ(Tree.model()->rowCount(), 0);
    EXPECT_EQ(Frame.Refresh(true) + Frame.Refresh(false), 0);
    EXPECT_FALSE(Shows(Frame, "Login"));
    EXPECT_FALSE(Find<Ui::TSpinner>(Frame).isVisible());
}

TEST_F(HostPage, ShowsOneFrontPanelAtATimeAndNoneWhenSwitchedOff)
{
    const auto shownPanels = [&] {
        QList<QWidget*> panels = Frame.findChildren<QWidget*>();
        panels.removeIf([](QWidget* each) { return !each->isVisible() || !dynamic_cast<Banners::TFrontPanel*>(each); });
        return panels;
    };

    // Codes 5 and 0 share a panel.
    std::set<QWidget*> panels;
    for (const int code : {5, 7, 0, 6})
    {
        Select({&Host.Connect({.Banner = code}).Device});
        ASSERT_EQ(shownPanels().size(), 1) << code;
        panels.insert(shownPanels().first());
    }
    EXPECT_EQ(panels.size(), 3u);

    Host.Settings.StateBannerEnabled = false;
    Select({&Host.Connect().Device});
    EXPECT_TRUE(shownPanels().isEmpty());
}
