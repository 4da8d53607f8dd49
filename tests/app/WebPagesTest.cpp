// The real browser against the lab's web servers. Each device has a twin on a wire, which serves its pages.
#include "HostPageFixture.h"
#include "harness/BrowserOperator.h"
#include "lab/WebServer.h"
#include "pages/system/web/BrowserGate.h"
#include "pages/system/web/PostListener.h"

#include <QNetworkProxy>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QTemporaryDir>

using namespace Intp;
using namespace Operator;
using namespace std::chrono_literals;
using Lab::TWebAnswer;
using Lab::TWebRequest;
using Lab::TWebSite;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

namespace
{

constexpr char Submit[] = "document.forms[0].button.click()";

class WebPages : public THostPageFixture
{
protected:
    // The passwords differ, and hold what would break a URL.
    TDevice& Add(int family, Lab::TIp ip = 0)
    {
        const Lab::TModel& model = Lab::ModelOfFamily(family);
        const std::string password = "p/#?@" + std::to_string(Host.Plant.Devices.size());
        Lab::TDevice& remote = Host.Add(model, {.Ip = ip});
        remote.Password = password;
        Host.Discover();
        if (!model.NeedsNoLogin())
            Host.LogIn(remote);
        Wire.With([&] { Plant.Add(model, {.Ip = remote.Ip}).Password = password; });
        return Host.Record(remote);
    }

    template <class F>
    auto With(uint32_t ip, F function)
    {
        return Wire.With([&] { return function(Plant.FindByIp(ip)->State<TWebSite>()); });
    }

    std::vector<TWebRequest> Requests(const TDevice& device, const char* method)
    {
        return With(device.GetIp(), [&](TWebSite& site) { return site.RequestsOf(method); });
    }

    void WillAnswer(const TDevice& device, const std::string& request, const TWebAnswer& answer)
    {
        With(device.GetIp(), [&](TWebSite& site) { site.Answers[request] = answer; });
    }

    std::string LoginOf(const TDevice& device)
    {
        return Wire.With([&] { return WebLoginOf(*Plant.FindByIp(device.GetIp())); });
    }

    void Open(const QString& node, const QString& urlEnd)
    {
        ClickNode(node);
        WaitForPage(Frame, urlEnd);
    }

    // Runs a script that submits a form, and returns the state in which each selected device ends up.
    std::vector<int> Post(const QString& script)
    {
        const TDeviceList devices = Host.GetSelectedDevices();
        for (TDevice* device : devices)
            device->ClearState(dsPostDone | dsPostFailed);
        RunScript(Frame, script);
        std::vector<int> states;
        for (const TDevice* device : devices)
        {
            EXPECT_TRUE(WaitFor([&] { return device->HasState(dsPostDone) || device->HasState(dsPostFailed); }));
            EXPECT_FALSE(device->HasState(dsPostPending));
            states.push_back(device->HasState(dsPostDone) ? dsPostDone : dsPostFailed);
        }
        return states;
    }

    // Every device's last post, which must be the same for all but for its login.
    std::string CommonBody()
    {
        std::set<std::string> bodies;
        for (const TDevice* device : Host.GetSelectedDevices())
        {
            const TWebRequest post = Requests(*device, "POST").at(Requests(*device, "POST").size() - 1);
            EXPECT_EQ(post.Header("authorization"), "Basic " + LoginOf(*device));
            EXPECT_EQ(post.Header("cookie"), "auth=" + LoginOf(*device));
            bodies.insert(post.Body);
        }
        EXPECT_EQ(bodies.size(), 1u);
        return *bodies.begin();
    }

    void AwaitMessage(const QString& text)
    {
        EXPECT_TRUE(WaitFor([&] { return !Desktop.Texts().isEmpty(); }));
        EXPECT_EQ(Desktop.TakeTexts(), QStringList{text});
    }

    Lab::TPlant Plant;
    Lab::TWire Wire{Plant};
    Lab::TWebServer Server{Plant, Wire};
    QTemporaryDir Folder;
};

std::string ContentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "";
}

} // namespace

TEST_F(WebPages, AFramedFormGoesToEverySelectedDeviceWithItsOwnLogin)
{
    TDevice& first = Add(0);
    TDevice& second = Add(0, Lab::Ip(10, 20, 1, 12));
    TDevice& third = Add(0);
    Select({&first, &second, &third});
    Open("VLAN Setting", "10.20.1.1/vlanhome.htm");
    for (const TWebRequest& request : Requests(first, "GET"))
    {
        EXPECT_EQ(request.Header("authorization"), "Basic " + LoginOf(first)) << request.Target;
        EXPECT_THAT(request.Header("referer"), testing::StartsWith("http://10.20.1.1/")) << request.Target;
    }

    RunScript(Frame, "var form = frames.main.document.forms[0]; form.description.value = 'Süd 10.20.1.1';"
                     "form.action = '/settings.htm?at=10.20.1.1&peer=10.20.1.12&far=110.20.1.1'");
    EXPECT_THAT(Post("form.button.click()"), ElementsAre(dsPostDone, dsPostDone, dsPostDone));
    EXPECT_EQ(CommonBody(), "description=S%C3%BCd+10.20.1.1&interval=&button=Apply");
    EXPECT_EQ(Requests(second, "POST").at(0).Target, "/settings.htm?at=10.20.1.12&peer=10.20.1.12&far=110.20.1.1");

    WillAnswer(second, "POST /settings.htm", {500});
    EXPECT_THAT(Post("form.submit()"), ElementsAre(dsPostDone, dsPostFailed, dsPostDone));
    EXPECT_EQ(CommonBody(), "description=S%C3%BCd+10.20.1.1&interval=");
    EXPECT_TRUE(RunScript(Frame, "form == frames.main.document.forms[0]").toBool()) << "the page did not stay";
    EXPECT_EQ(Requests(first, "POST").size(), 2u);
    const auto isPainted = [&] { return Find(Frame, "Web page").grab().toImage().pixelColor(5, 5) == "#24476b"; };
    EXPECT_TRUE(WaitFor(isPainted));
    Screenshot(Frame, "host-web-page");

    Select({&third});
    WaitForPage(Frame, "10.20.1.2/vlanhome.htm");
    EXPECT_EQ(RunScript(Frame, "frames.main.document.forms[0].description.value").toString(), "Süd 10.20.1.1");
}

TEST_F(WebPages, AnUploadIsReplayedWholeAndDownloadsAreSaved)
{
    TDevice& first = Add(20);
    Select({&first, &Add(20), &Add(20)});
    std::string firmware(3'000'000, 0);
    std::ranges::generate(firmware, [random = std::mt19937()]() mutable { return static_cast<char>(random()); });
    QFile file(Folder.filePath("firmware.bin"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(firmware));
    file.close();

    Open("System Infomation", "/sys.htm");
    RunScript(Frame, "location = '/upload.htm'");
    WaitForPage(Frame, "/upload.htm");
    Desktop.WillChoose(file.fileName());
    ClickElement(Frame, "[type=file]");
    ASSERT_TRUE(WaitFor([&] { return RunScript(Frame, "document.forms[0].file.files.length") == 1; }));
    EXPECT_THAT(Post(Submit), ElementsAre(dsPostDone, dsPostDone, dsPostDone));
    const std::string body = CommonBody();
    EXPECT_NE(body.find(firmware), std::string::npos);
    EXPECT_EQ(Requests(first, "POST").at(0).Header("content-type"),
              "multipart/form-data; boundary=" + body.substr(2, body.find('\r') - 2));

    RunScript(Frame, "location = '/backup.htm'");
    WaitForPage(Frame, "/backup.htm");
    const std::string backup = Wire.With([&] { return WebBackupOf(Plant.Devices.front()); });
    const QString path = Folder.filePath("saved.bin");
    for (const char* script : {Submit, "document.links[0].click()"})
    {
        QFile::remove(path);
        ASSERT_TRUE(file.copy(path)); // an older file of that name is replaced
        Desktop.Choosers.clear();
        Desktop.WillChoose(path);
        RunScript(Frame, script);
        EXPECT_TRUE(WaitFor([&] {
            return ContentOf(path) == backup && !(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther));
        })) << script;
        EXPECT_EQ(Desktop.Choosers.at(0).Path, "config.bin");
        EXPECT_EQ(Desktop.Choosers.size(), 1u);
    }
}

TEST_F(WebPages, EachDeviceGetsTheResultOfItsOwnPost)
{
    TDevice &shown = Add(12), &silent = Add(12), &hangsUp = Add(12), &loggedOut = Add(12), &redirects = Add(12);
    TDevice& stranger = Add(12);
    loggedOut.SetLogin(false);
    WillAnswer(silent, "POST /conf_save2flash", {TWebAnswer::Silence});
    WillAnswer(hangsUp, "POST /conf_save2flash", {TWebAnswer::HangUp});
    WillAnswer(redirects, "POST /conf_save2flash", {302, "", "Location: http://10.20.1.6/\r\n"});
    Select({&shown, &silent, &hangsUp, &loggedOut, &redirects});
    Open("System Information", "/sys.htm");

    RunScript(Frame, "var stale = true; document.forms[0].action = '/conf_save2flash';" + QString(Submit));
    ASSERT_TRUE(WaitFor([&] {
        return shown.HasState(dsPostDone) && redirects.HasState(dsPostDone) && hangsUp.HasState(dsPostFailed) &&
               !Requests(silent, "POST").empty();
    }));
    EXPECT_TRUE(loggedOut.HasState(dsPostFailed));
    EXPECT_TRUE(silent.HasState(dsPostPending));
    WaitForPage(Frame, "/sys.htm");
    EXPECT_TRUE(WaitFor([&] { return RunScript(Frame, "typeof stale") == "undefined"; })) << "no reload";

    Select({&shown});
    EXPECT_TRUE(WaitFor([&] {
        Host.Advance(1min);
        return silent.HasState(dsPostFailed) && !silent.HasState(dsPostPending);
    }));
    EXPECT_EQ(Desktop.Texts(), QStringList(2, "Save Configuration Done!"));
    EXPECT_EQ(Requests(hangsUp, "POST").size(), 1u);
    EXPECT_THAT(Requests(loggedOut, "POST"), IsEmpty());
    EXPECT_THAT(Requests(stranger, "GET"), IsEmpty());
}

TEST_F(WebPages, SomePostsReachOnlyTheShownDeviceOrNobody)
{
    TDevice &shown = Add(12), &other = Add(12);
    Select({&shown, &other});
    const auto nodes = PageTreeOf(12);
    Open(QString::fromStdString(std::ranges::find(nodes, "modbus_config.htm", &TPageNode::Target)->Caption),
         "/modbus_config.htm");
    RunScript(Frame, Submit);
    AwaitMessage("This page can't support multi-setting");

    Open("System Information", "/sys.htm");
    RunScript(Frame, "document.forms[0].action = 'http://10.20.1.2/sys.htm';" + QString(Submit));
    RunScript(Frame, "var script = new XMLHttpRequest; script.open('POST', '/script', false); script.send('a=1')");
    RunScript(Frame, "document.forms[0].innerHTML = ''; document.forms[0].action = '/empty';"
                     "document.forms[0].submit()");
    WaitForPage(Frame, "/empty");

    const std::vector<TWebRequest> posts = Requests(shown, "POST");
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].Target, "/script");
    EXPECT_EQ(posts[1].Target, "/empty");
    EXPECT_EQ(posts[1].Header("authorization"), "Basic " + LoginOf(shown));
    EXPECT_THAT(Requests(other, "POST"), IsEmpty());
}

TEST_F(WebPages, NoOtherHostGetsTheLogin)
{
    TDevice &shown = Add(0), &other = Add(0);
    WillAnswer(shown, "GET /away", {302, "", "Location: http://10.20.1.2/redirected\r\n"});
    WillAnswer(shown, "GET /main.htm",
               {.Body = "<img src=http://10.20.1.2/logo.svg><iframe src=/away></iframe>"
                        "<iframe src=http://10.20.1.2/frame></iframe>"});
    WillAnswer(other, "GET /frame", {.Body = "<iframe src=http://10.20.1.1/reboot></iframe>"});
    Select({&shown});
    Open("System Information", "/main.htm");

    EXPECT_THAT(Requests(other, "GET"), Not(IsEmpty()));
    for (const TWebRequest& request : Requests(other, "GET"))
        EXPECT_EQ(request.Header("authorization") + request.Header("cookie"), "") << request.Target;
    for (const TWebRequest& request : Requests(shown, "GET"))
        EXPECT_EQ(request.Header("authorization").empty(), request.Target == "/reboot") << request.Target;
}

TEST_F(WebPages, ARedirectedImageOrScriptTakesNoLoginAlong)
{
    TDevice &shown = Add(0), &other = Add(0);
    Select({&other}); // which leaves the browser with connections to it
    Open("System Information", "10.20.1.2/main.htm");

    std::string page;
    for (int number = 0; number < 20; ++number)
    {
        const std::string path = "/away" + std::to_string(number);
        WillAnswer(shown, "GET " + path, {302, "", "Location: http://10.20.1.2" + path + "\r\n"});
        page += number % 2 ? "<img src=" + path + ">" : "<script async src=" + path + "></script>";
    }
    WillAnswer(shown, "GET /main.htm", {.Body = page});
    Select({&shown});
    WaitForPage(Frame, "10.20.1.1/main.htm");

    EXPECT_GT(Requests(shown, "GET").size(), 20u);
    for (const TWebRequest& request : Requests(other, "GET"))
        EXPECT_NE(request.Header("authorization"), "Basic " + LoginOf(shown)) << request.Target;
}

TEST_F(WebPages, ALateRedirectTakesNoLoginToTheDeviceThatIsShownByThen)
{
    TDevice &earlier = Add(0), &shown = Add(0);
    Select({&earlier});
    Open("System Information", "10.20.1.1/main.htm");
    Select({&shown});
    WaitForPage(Frame, "10.20.1.2/main.htm");

    // What the browser sends when it follows such a redirect, in as many pieces as the network makes of it.
    const auto isAnswered = [](const std::string& login, const QByteArray& request) {
        QTcpSocket browser;
        browser.setProxy(QNetworkProxy::NoProxy);
        browser.connectToHost(QHostAddress::LocalHost, TBrowserGate::Instance().serverPort());
        const auto exchange = [&](const QByteArray& bytes) {
            browser.write(bytes);
            EXPECT_TRUE(
                WaitFor([&] { return browser.bytesAvailable() > 0 || browser.state() == browser.UnconnectedState; }));
            return !browser.readAll().isEmpty();
        };
        exchange(QByteArray::fromHex("050100"));
        exchange(QByteArray::fromHex("0501000309") + "10.20.1.2" + QByteArray::fromHex("0050"));
        QByteArrayList pieces = QByteArray(request).replace("LOGIN", QByteArray::fromStdString(login)).split('|');
        const QByteArray last = pieces.takeLast();
        for (const QByteArray& piece : pieces)
        {
            browser.write(piece);
            (void)WaitFor([] { return false; }, 100ms);
        }
        return exchange(last);
    };
    for (const QByteArray request : {"GET /main.htm HTTP/1.1\r\nAuthorization: Basic LOGIN\r\n\r\n",
                                     "GET /main.htm HTTP/1.1\r\nHost: 10.20.1.2\r\n|Authorization: Basic LOGIN\r\n\r\n",
                                     "GET /main.htm HTTP/1.1\r\nAuthor|ization: Basic LOGIN\r\n\r\n"})
    {
        EXPECT_TRUE(isAnswered(LoginOf(shown), request)) << request.toStdString();
        EXPECT_FALSE(isAnswered(LoginOf(earlier), request)) << request.toStdString();
    }

    // A body is no request, even if it reads like one, and the request after it is judged by itself.
    const QByteArray body = "GET /b.htm HTTP/1.1\r\nAuthorization: Basic LOGIN\r\n\r\n";
    const QByteArray own = QByteArray::fromStdString(LoginOf(shown));
    const QByteArray length = QByteArray::number(QByteArray(body).replace("LOGIN", LoginOf(earlier).c_str()).size());
    EXPECT_TRUE(isAnswered(LoginOf(earlier), "POST /a.cgi HTTP/1.1\r\nAuthorization: Basic " + own +
                                                 "\r\nContent-Length: " + length + "\r\n\r\n" + body +
                                                 "|GET /c.htm HTTP/1.1\r\nAuthorization: Basic LOGIN\r\n\r\n"));
    EXPECT_TRUE(WaitFor([&] { return Requests(shown, "POST").size() == 1; }));
    for (const TWebRequest& request : Requests(shown, "GET"))
        EXPECT_NE(request.Header("authorization"), "Basic " + LoginOf(earlier)) << request.Target;
}

TEST_F(WebPages, TheListenerTakesOnlyItsOwnTicketsAndEachOnce)
{
    TPostListener listener;
    QByteArrayList bodies;
    listener.OnPost = [&](const TFormPost& post) { bodies << post.Body; };
    QNetworkAccessManager network;
    const auto statusOf = [&](const QUrl& url) {
        QNetworkRequest request(url);
        request.setRawHeader("Content-Type", "text/plain");
        const QNetworkReply* reply = network.post(request, "a=1");
        EXPECT_TRUE(WaitFor([&] { return reply->isFinished(); }));
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    };

    const QUrl ticket = listener.IssueTicket(TFormPost()).value();
    EXPECT_EQ(statusOf(ticket.resolved(QUrl("/guess"))), 403);
    EXPECT_EQ(statusOf(ticket), 204);
    EXPECT_EQ(statusOf(ticket), 403);

    const QUrl late = listener.IssueTicket(TFormPost()).value();
    listener.DiscardExpected();
    EXPECT_EQ(statusOf(late), 204);
    EXPECT_EQ(bodies, QByteArrayList{"a=1"});
}

TEST_F(WebPages, APostGoesToNoMoreThan1024Devices)
{
    TDeviceList devices{&Add(0)};
    for (int number = 1; number <= 1024; ++number) // logged out, so that they fail at once
        devices.push_back(GetDevice(TMacAddr({2, 0, 0, 0, uint8_t(number >> 8), uint8_t(number)}), true));
    Select(devices);
    Open("System Information", "/main.htm");

    RunScript(Frame, Submit);
    AwaitMessage("fail:devices are too much");
    EXPECT_TRUE(devices[1023]->HasState(dsPostFailed));
    EXPECT_FALSE(devices[1024]->HasState(dsPostFailed));
}

TEST_F(WebPages, ADeviceLeavesTheListOnlyOnceItsNewAddressHasGoneOut)
{
    TDevice& router = Add(7);
    const TMacAddr mac = router.GetMac();
    const uint32_t ip = router.GetIp();
    Select({&router});
    Open("LAN", "/cgi-bin/basic_lan.cgi?lang=en");

    WillAnswer(router, "POST /cgi-bin/basic_lan.cgi", {500});
    EXPECT_THAT(Post(Submit), ElementsAre(dsPostFailed));
    ASSERT_TRUE(GetDevice(mac));

    WillAnswer(router, "POST /cgi-bin/basic_lan.cgi", {TWebAnswer::HangUp});
    size_t postsAtDeletion = 0;
    const TDeletionWatch watch(
        [&](TMacAddr) { postsAtDeletion = With(ip, [](TWebSite& site) { return site.RequestsOf("POST").size(); }); });
    RunScript(Frame, Submit);
    AwaitMessage("Your Ip changes, please discovery again!!");
    EXPECT_EQ(postsAtDeletion, 2u);
    EXPECT_FALSE(GetDevice(mac));
    EXPECT_FALSE(Shows(Frame, "Web page"));
}

TEST_F(WebPages, TheCookieFollowsTheLoginAndGoesWithTheLogoutPage)
{
    TDevice& router = Add(15);
    Select({&router});
    Open("Home", "/index.cgi?lang=en");
    Wire.With([&] { Plant.Devices.front().Password = Host.Plant.Devices.front().Password = "changed"; });
    Host.LogIn(Host.Plant.Devices.front());
    Host.Advance(2s);
    const QString cookie = "auth=" + QString::fromStdString(LoginOf(router));
    EXPECT_TRUE(WaitFor([&] { return RunScript(Frame, "document.cookie") == cookie; }));

    ClickNode("Logout");
    ASSERT_TRUE(WaitFor([&] { return !router.IsLogin(); }, 90s));
    WaitForPage(Frame, "10.20.1.1/");
    EXPECT_TRUE(WaitFor([&] { return RunScript(Frame, "document.cookie") == ""; }));
}

TEST_F(WebPages, ATreeWithoutALoginListGoesBlankForALoggedOutDevice)
{
    TDevice &first = Add(21), &second = Add(21);
    second.SetLogin(false);
    Select({&first});
    Open("main", "/htdocs/pages/main/main.lsp");
    EXPECT_EQ(RunScript(Frame, "document.title").toString(), "main.lsp");

    Select({&second});
    ClickNode("main");
    EXPECT_FALSE(Shows(Frame, "Web page"));
    EXPECT_THAT(Requests(second, "GET"), IsEmpty());
}

TEST_F(WebPages, AWebSessionStartsOnTheDevicesOwnLoginPageAndKeepsItsToken)
{
    TDevice &device = Add(19), &other = Add(19);
    const auto logIn = [&](const QString& page) {
        RunScript(Frame, "with (document.forms[0]) { user.value = 'admin'; password.value = 'p/#?@0'; submit() }");
        const auto token = [&] { return With(device.GetIp(), [](TWebSite& site) { return site.Token; }); };
        EXPECT_TRUE(WaitFor([&] { return !token().empty(); }));
        const QString query = QString::fromStdString(token());
        WaitForPage(Frame, "/iss/main.html" + query);
        Host.Advance(2s);
        WaitForPage(Frame, "/iss/specific/" + page + query);
        return query;
    };

    Select({&device, &other});
    Open("System Information", "10.20.1.1/");
    const QString token = logIn("gen_info.html");
    EXPECT_THAT(Requests(other, "POST"), IsEmpty());
    Open("NVRAM Settings", "/iss/specific/nvram_settings.html" + token);

    Select({&other});
    Host.Advance(3s);
    WaitForPage(Frame, "10.20.1.2/");
    EXPECT_EQ(other.GetWebUrl(), "");

    With(device.GetIp(), [](TWebSite& site) { site.Token.clear(); });
    Select({&device});
    WaitForPage(Frame, "10.20.1.1/wmi/relogin");
    Host.Advance(1s);
    EXPECT_NE(logIn("nvram_settings.html"), token);
    EXPECT_THAT(Post(Submit), ElementsAre(dsPostDone));
}

TEST_F(WebPages, AReplayedPostCarriesEachDevicesOwnToken)
{
    TDevice &shown = Add(19), &other = Add(19), &withoutSession = Add(19);
    for (const auto& [device, token] : {std::pair{&shown, "?Gambit=SHOWN"}, std::pair{&other, "?Gambit=OTHER"}})
    {
        device->SetWebUrl(token);
        With(device->GetIp(), [token = token](TWebSite& site) { site.Token = token; });
    }
    Select({&shown, &other, &withoutSession});
    Open("System Information", "/iss/specific/gen_info.html?Gambit=SHOWN");

    EXPECT_THAT(Post(Submit), ElementsAre(dsPostDone, dsPostDone, dsPostFailed));
    const TWebRequest post = Requests(other, "POST").at(0);
    EXPECT_EQ(post.Target, "/iss/specific/gen_info.html?Gambit=OTHER");
    EXPECT_EQ(post.Header("referer"), "http://10.20.1.2" + post.Target);
    EXPECT_THAT(Requests(withoutSession, "POST"), IsEmpty());
}
