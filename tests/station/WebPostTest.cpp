// Web pages in the real window: what a form post does to the device tree, and what the tree does to the page.
#include "harness/BrowserOperator.h"
#include "lab/WebServer.h"
#include "rig/StationTest.h"

using namespace Operator;
using Lab::TWebSite;
using Ui::TPicture;

namespace
{

class WebPosts : public TStationTest
{
protected:
    void Open()
    {
        Start();
        m_Server.emplace(Plant, Wire());
        Discover();
        LoginAll();
    }

    QAbstractItemView& Functions() { return Find<QAbstractItemView>(Form(), "All Functions"); }

    void AwaitPicture(const Lab::TDevice& device, TPicture picture)
    {
        const auto shown = [&] { return NodeOf(device).data(Qt::DecorationRole).value<QIcon>(); };
        Await([&] { return shown().cacheKey() == Ui::Icon(picture).cacheKey(); }, "the picture of " + device.Name);
    }

private:
    std::optional<Lab::TWebServer> m_Server;
};

} // namespace

TEST_F(WebPosts, TheTreeShowsHowEachPostWentAndALogoutLeavesThePage)
{
    Lab::TDevice &done = Add("done"), &failed = Add("failed"), &pending = Add("pending");
    failed.State<TWebSite>().Answers["POST /main.htm"] = {500};
    pending.State<TWebSite>().Answers["POST /main.htm"] = {Lab::TWebAnswer::Silence};
    Open();
    Select(done);
    Select(failed, Qt::ControlModifier);
    Select(pending, Qt::ControlModifier);
    ClickRow(Functions(), "System Information");
    WaitForPage(Form(), "/main.htm");

    RunScript(Form(), "var stays = true; document.forms[0].submit()");
    AwaitPicture(done, TPicture::DeviceLoginOk);
    AwaitPicture(failed, TPicture::DeviceLoginError);
    AwaitPicture(pending, TPicture::DeviceLoginTimer);
    EXPECT_TRUE(RunScript(Form(), "window.stays").toBool());

    RunScript(Form(), "location = '/logout.htm'");
    Await([&] { return Functions().currentIndex().data() == "Web Mode"; }, "the login list");
    EXPECT_FALSE(Known(done).IsLogin());
    EXPECT_TRUE(Known(failed).IsLogin());
}

TEST_F(WebPosts, ThePageOfADeviceThatNeedsNoLoginOutlastsItsPosts)
{
    Lab::TDevice& device = Add("core", Lab::ModelOfFamily(19));
    device.State<TWebSite>().Token = "?Gambit=1";
    Open();
    Known(device).SetLogin(false);
    Known(device).SetWebUrl("?Gambit=1");
    Select(device);
    ClickRow(Functions(), "System Information");
    WaitForPage(Form(), "/gen_info.html?Gambit=1");

    RunScript(Form(), "var stays = true; document.forms[0].submit()");
    Await([&] { return Known(device).HasState(Intp::dsPostDone); }, "the post");
    WaitForPage(Form(), "/gen_info.html?Gambit=1");
    EXPECT_TRUE(RunScript(Form(), "window.stays").toBool());
}
