#include "app/dialogs/AboutForm.h"
#include "app/dialogs/AutoLogoutForm.h"
#include "app/dialogs/LoginForm.h"

#include "ProgramFiles.h"
#include "support/Fifo.h"
#include "uisupport/Operator.h"

#include <QDir>
#include <QTest>
#include <QTimer>

using namespace Operator;
using namespace std::chrono_literals;
using testing::ElementsAre;

namespace
{

class SystemConfig : public TProgramFiles
{
protected:
    SystemConfig() { m_Form.show(); }

    TSettings m_Settings;
    int m_Applied = 0;
    TAutoLogoutForm m_Form{m_Settings, [this] { ++m_Applied; }};
};

using About = TProgramFiles;

} // namespace

TEST_F(SystemConfig, ApplySavesAndAsksForARestartOnlyWhenThePortChanged)
{
    Type(m_Form, "Auto Logout time", "45");
    Type(m_Form, "UDP Port", "2000");
    SetChecked(m_Form, "Syslog Server");
    SetChecked(m_Form, "Discover new devices without clearing device list");
    SetChecked(m_Form, "State Banner", false);
    Screenshot(m_Form, "system-config");
    Click(m_Form, "Apply");

    EXPECT_FALSE(m_Form.isVisible());
    EXPECT_EQ(m_Applied, 1);
    EXPECT_THAT(m_Desktop.TakeTexts(), ElementsAre("You must restart utility to apply these changes"));
    const TSettings saved = LoadSettings();
    EXPECT_EQ(saved.AutoLogoutTime, 45);
    EXPECT_EQ(saved.Port, 2000);
    EXPECT_TRUE(saved.Syslog.ServerEnabled && saved.KeepDevicesOnDiscovery);
    EXPECT_FALSE(saved.Pages.StateBannerEnabled || saved.StartLoad || saved.StartMinimized || saved.RunAtStartup);

    m_Form.show();
    Type(m_Form, "UDP Port", "2000");
    Click(m_Form, "Apply");
    EXPECT_THAT(m_Desktop.Texts(), ElementsAre());
}

TEST_F(SystemConfig, ABadPortAppliesNothingAndClosingDropsTheEdits)
{
    SetChecked(m_Form, "Syslog Server");
    for (const char* port : {"", "0", "65536", "16x"})
    {
        Type(m_Form, "UDP Port", port);
        Click(m_Form, "Apply");
        EXPECT_THAT(m_Desktop.TakeTexts(), ElementsAre("UDP Port must be a number from 1 to 65535.")) << port;
        EXPECT_TRUE(m_Form.isVisible());
    }
    m_Form.close();
    m_Form.show();

    EXPECT_EQ(m_Applied, 0);
    EXPECT_EQ(Read("Setting.ini"), "(no file)");
    EXPECT_EQ(TextOf(m_Form, "UDP Port"), "1638");
    EXPECT_FALSE(IsChecked(m_Form, "Syslog Server"));
}

TEST(LoginForm, NeedsAUserNameAndKeepsItsFieldsAcrossACancel)
{
    TLoginForm form;
    std::string user = "old";
    std::string password = "old";

    QTimer::singleShot(0, [&] {
        Type(form, "Password", "0123456789abcdefXYZ");
        EXPECT_FALSE(IsEnabled(form, "Login"));
        Type(form, "Username", "admin");
        Screenshot(form, "login");
        Click(form, "Cancel");
    });
    EXPECT_FALSE(form.Prompt(user, password));
    EXPECT_EQ(user + password, "oldold");

    QTimer::singleShot(0, [&] { QTest::keyClick(form.focusWidget(), Qt::Key_Return); });
    EXPECT_TRUE(form.Prompt(user, password));
    EXPECT_EQ(user, "admin");
    EXPECT_EQ(password, "0123456789abcdef");
}

TEST_F(About, ShowsTheVersionAndTheLogoIfItCanBeRead)
{
    ASSERT_TRUE(QDir(m_Folder.path()).mkpath("rec/view"));
    Write("rec/view/logo.gif", "GIF89a, cut short");
    const TAboutForm bare(nullptr, {});
    EXPECT_FALSE(Shows(bare, "Logo"));
    EXPECT_TRUE(Shows(bare, "(No Version Info)"));

    Write("rec/view/logo.gif",
          QByteArray::fromBase64("R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7").toStdString());
    const TAboutForm full(nullptr, {1, 2, 3, 45});
    EXPECT_TRUE(Shows(full, "Logo"));
    EXPECT_TRUE(Shows(full, "Version 1.2.3 (build 45)"));

    // A pipe that a reader waits for is written after the bound.
    constexpr auto Bound = 3s;
    ASSERT_TRUE(QFile::remove(m_Folder.filePath("rec/view/logo.gif")));
    const TUnwrittenFifo fifo(m_Folder.filePath("rec/view/logo.gif").toStdString(), Bound);
    ASSERT_TRUE(fifo.IsCreated());
    const auto start = std::chrono::steady_clock::now();
    const TAboutForm piped(nullptr, {});
    EXPECT_LT(std::chrono::steady_clock::now() - start, Bound / 3);
    EXPECT_FALSE(Shows(piped, "Logo"));
}
