#include "harness/PageTest.h"
#include "pages/system/ModuleBasicsDefault.h"
#include "pages/system/ModuleBasicsPassword.h"

using namespace Operator;
using testing::ElementsAre;

using MaintenancePages = TPageTest;

TEST_F(MaintenancePages, EveryDeviceGetsExactlyTheConfirmedPassword)
{
    const std::array devices{Host.ConnectSelected(), Host.ConnectSelected()};
    QWidget& page = Host.Open<TModuleBasicsPassword>();
    Type(page, "New Username", "0123456789abcdefXYZ");
    EXPECT_FALSE(IsEnabled(page, "Apply"));
    Type(page, "New Password", "Geheim");
    Type(page, "Confirm Password", "geheim");
    EXPECT_FALSE(IsEnabled(page, "Apply"));
    Type(page, "Confirm Password", "Geheim");
    Screenshot(Host.Window(), "TModuleBasicsPassword");
    EXPECT_EQ(TextOf(page, "New Username"), "0123456789abcdef");

    Host.Apply();
    for (const TLabPair& device : devices)
        EXPECT_EQ(device.Remote.User + " " + device.Remote.Password, "0123456789abcdef Geheim");
    Host.Reenter();
    EXPECT_EQ(TextOf(page, "New Password"), "");
}

TEST_F(MaintenancePages, AFactoryResetKeepsWhatIsTickedAndStartsFromKeepingBoth)
{
    auto [device, remote] = Host.ConnectSelected();
    auto [router, routerRemote] = Host.Connect({.Type = 2});
    QWidget& page = Host.Open<TModuleBasicsDefault>();
    Screenshot(Host.Window(), "TModuleBasicsDefault");
    SetChecked(page, "Keep Current Username and Password", false);
    SetChecked(page, "Reboot");
    Host.Apply();
    EXPECT_EQ(remote.Count(0x103), 1);

    Host.Select({&router});
    EXPECT_FALSE(Shows(page, "Keep Current Username and Password"));
    Host.Apply();
    EXPECT_THAT(Host.Payloads(0x10F), ElementsAre(Hex("00000002"), Hex("00000003")));
    EXPECT_EQ(routerRemote.Count(0x103), 0);
}
