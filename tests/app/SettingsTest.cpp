#include "app/settings/Settings.h"

#include "ProgramFiles.h"

#include <QStringEncoder>

using Settings = TProgramFiles;
using testing::ElementsAre;

TEST_F(Settings, DefaultsAreAppendedBehindForeignLinesWhichStay)
{
    const std::string foreign = "; by hand\r\nModuleBasicsUpgradeNum=3\r\nfactorypassword=x\r\n";
    Write("Setting.ini", "PERIOD=5\r\nscansource=/old\r\n" + foreign);

    ASSERT_TRUE(SaveSettings({}));

    EXPECT_EQ(Read("Setting.ini"),
              "Period=5\r\n" + foreign +
                  "TimeOut=10\r\nBeepAlarm=0\r\nDefineFile=1\r\nFileName=beep.wav\r\nsyslogautosave=1\r\n"
                  "syslogsavenum=1000\r\nscanautocheck=0\r\nsacneveryhour=0\r\nscantime=23:00:00\r\nautologout=1\r\n"
                  "autologouttime=300\r\nsyslogserver=0\r\nstartload=0\r\nstartmini=0\r\nrunwinstart=0\r\n"
                  "intpport=1638\r\nClearDiscoveryList=0\r\nreceieveSleepTime=0\r\nsendSleepTime=0\r\n"
                  "stateBanner=1\r\n");
}

TEST_F(Settings, EveryKeySurvivesALoadAndASave)
{
    const std::string text =
        "Period=7\r\nTimeOut=3\r\nBeepAlarm=1\r\nDefineFile=0\r\nFileName=/警報.wav\r\nsyslogautosave=0\r\n"
        "syslogsavenum=250\r\nscanautocheck=1\r\nsacneveryhour=1\r\nscantime=04:05:06\r\nscansource=/a=b \r\n"
        "autologout=0\r\nautologouttime=45\r\nsyslogserver=1\r\nstartload=1\r\nstartmini=1\r\nrunwinstart=1\r\n"
        "intpport=2000\r\nClearDiscoveryList=1\r\nreceieveSleepTime=11\r\nsendSleepTime=12\r\nstateBanner=0\r\n";
    Write("Setting.ini", text);
    const TSettings settings = LoadSettings();
    Write("Setting.ini", "");

    ASSERT_TRUE(SaveSettings(settings));

    EXPECT_EQ(Read("Setting.ini"), text);
}

TEST_F(Settings, AFileWithAByteOrderMarkIsReadInItsEncodingAndWrittenBackAsUsual)
{
    const QString lines = "PERIOD=7\r\nscansource=/Daten/Überwachung\r\n; von Hand\r\nModuleBasicsUpgradeNum=3\r\n";
    for (const auto encoding : {QStringConverter::Utf8, QStringConverter::Utf16LE, QStringConverter::Utf16BE})
    {
        QStringEncoder encode(encoding, QStringEncoder::Flag::WriteBom);
        Write("Setting.ini", QByteArray(encode(lines)).toStdString());

        TSettings settings = LoadSettings();
        EXPECT_EQ(settings.Status.Period, 7) << encoding;
        EXPECT_EQ(settings.Scan.SourceFolder, QString("/Daten/Überwachung")) << encoding;
        EXPECT_EQ(settings.Pages.ReadUpgradeLimit(), 3) << encoding;

        settings.Status.Timeout = 4;
        ASSERT_TRUE(SaveSettings(settings));
        EXPECT_THAT(Read("Setting.ini"), testing::StartsWith("Period=7\r\nscansource=/Daten/Überwachung\r\n; von "
                                                             "Hand\r\nModuleBasicsUpgradeNum=3\r\nTimeOut=4\r\n"))
            << encoding;
        EXPECT_EQ(LoadSettings().Status.Timeout, 4) << encoding;
    }
}

TEST_F(Settings, ABadKeyKeepsItsDefaultAndLaterKeysStillLoad)
{
    Write("Setting.ini", "Period=.\nTimeOut=0\nDefineFile=no\nFileName=\nsyslogsavenum=50\nautologouttime=1000\n"
                         "intpport=70000\nstartmini=2\nstateBanner=0\n");

    const TSettings settings = LoadSettings();

    EXPECT_EQ(settings.Status.Period, 5);
    EXPECT_EQ(settings.Status.Timeout, 1);
    EXPECT_TRUE(settings.Status.UseSoundFile);
    EXPECT_EQ(settings.Status.SoundFile, "beep.wav");
    EXPECT_EQ(settings.Syslog.Threshold, 100);
    EXPECT_EQ(settings.AutoLogoutTime, 300);
    EXPECT_EQ(settings.Port, 1638);
    EXPECT_TRUE(settings.StartMinimized);
    EXPECT_FALSE(settings.Pages.StateBannerEnabled);
}

TEST_F(Settings, TheScanTimeIsReadInRegionalForms)
{
    const std::pair<std::string, const char*> cases[] = {
        {"7:05", "07:05:00"},       {"12/26/2026 9:30:15 PM", "21:30:15"},
        {"12:10 a.m.", "00:10:00"}, {"下午 01:00:00", "13:00:00"},
        {"25:00", "23:00:00"},      {"soon", "23:00:00"}};
    for (const auto& [text, time] : cases)
    {
        Write("Setting.ini", "scantime=" + text);
        EXPECT_EQ(LoadSettings().Scan.DailyTime.toString(), time) << text;
    }
}

TEST_F(Settings, ReadOnlyKeysReachTheirUsers)
{
    const TSettings before = LoadSettings();
    EXPECT_EQ(before.Pages.ReadUpgradeLimit(), 5);

    Write("Setting.ini", "LinuxLoginKey=4000000000\nLinuxLoginRotation=0x0B\nFactoryPassword=a\nRadiusDefaultKey=b\n"
                         "ModuleBasicsUpgradeNum=3");

    EXPECT_EQ(before.Pages.ReadUpgradeLimit(), 3);
    const TSettings after = LoadSettings();
    EXPECT_EQ(after.LinuxLogin.Key, 4000000000U);
    EXPECT_EQ(after.LinuxLogin.Rotation, 11);
    EXPECT_EQ(after.Pages.FactoryPassword, "a");
    EXPECT_EQ(after.Pages.RadiusDefaultKey, "b");
}

TEST_F(Settings, OnlyAPlainZeroForbidsTheStartAtLogOn)
{
    EXPECT_TRUE(ReadRunAtStartup());
    Write("Setting.ini", "runwinstart=off");
    EXPECT_TRUE(ReadRunAtStartup());
    Write("Setting.ini", "runwinstart=0");
    EXPECT_FALSE(ReadRunAtStartup());
}

TEST_F(Settings, AFailedSaveIsReported)
{
    Ui::SetProgramFolder(m_Folder.filePath("gone"));

    EXPECT_FALSE(SaveSettings({}));
    EXPECT_THAT(m_Desktop.Texts(), ElementsAre("Failed to save settings"));
}
