#include "harness/PageTest.h"
#include "harness/TransferKit.h"
#include "protocol/sessions/Basics.h"
#include "tools/wizards/WizardGroupFwBackup.h"
#include "tools/wizards/WizardGroupFwFrame.h"
#include "tools/wizards/WizardGroupFwRestore.h"
#include "ui/Text.h"

#include <QDir>

using namespace std::chrono_literals;
using namespace Operator;
using namespace TransferKit;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using Ui::TPicture;

class FileWizards : public TPageTest
{
protected:
    Lab::TDevice& Connect(int type = 0, const Lab::TPlace& place = {})
    {
        const auto [device, remote] = Host.Connect({.Name = "M", .Type = type}, place);
        Host.Run<Intp::TSessionBasicsSettingsGet>(device);
        return remote;
    }

    // Goes to the run step with every device, in the order in which they were connected.
    template <class TWizard>
    TModule& OpenWithAll(const QString& screenshot)
    {
        TModule& wizard = Host.Open<TWizard>();
        Screenshot(Page, screenshot + "-1");
        Click(Page, "Next");
        Click(Page, "Select All");
        ClickHeader(Find<Ui::TTable>(Page, "Selected devices"), "MAC");
        Screenshot(Page, screenshot + "-2");
        Host.Click("Next");
        Host.TakeCommands();
        return wizard;
    }

    void Pick(const QString& path)
    {
        Desktop.WillChoose(path);
        Host.Click("Open");
    }

    Ui::TTable& Preview() { return Find<Ui::TTable>(Page, "Preview"); }
    QStringList Statuses() { return Column(Preview(), "Status"); }
    QStringList ToolTips()
    {
        QStringList tips;
        for (int position = 0; position < Preview().model()->rowCount(); ++position)
            tips << Preview().model()->index(position, 0).data(Qt::ToolTipRole).toString();
        return tips;
    }

    QWidget& Page = Host.Window();
    QTemporaryDir Folder;
};

TEST_F(FileWizards, FirmwareWaitsForAFailedDevicesLastWordUnlessItIsTheLast)
{
    Lab::TDevice& first = Connect();
    Lab::TDevice& last = Connect();
    StallUpload(first, Upgrade, Failed);
    StallUpload(last, Upgrade, Failed);
    OpenWithAll<TWizardGroupFwFrame>("firmware");
    EXPECT_FALSE(IsEnabled(Page, "Upgrade"));
    Pick(WriteFile(Folder.filePath("a.bin"), Pattern(1500, 1)));
    Host.Click("Upgrade");
    EXPECT_THAT(Host.TakeCommands(), ElementsAre(GetSys, GetSys, FileLenSet, Upgrade));
    EXPECT_THAT(Pictures(Preview()), ElementsAre(TPicture::Failed, TPicture::None));
    Screenshot(Page, "firmware-3");

    Host.Advance(10min + 1s);
    EXPECT_THAT(Pictures(Preview()), ElementsAre(TPicture::TimedOut, TPicture::Failed));
    EXPECT_THAT(Desktop.TakeTexts(),
                ElementsAre("Firmware upgrade failed. Please check the icon to see the status of each device."));

    first.Faults = last.Faults = {};
    Pick(WriteFile(Folder.filePath("b.bin"), Pattern(1700, 2)));
    Host.Click("Upgrade");
    Host.Advance(1min);
    EXPECT_EQ(FirmwareOf(last), Pattern(1700, 2));
    EXPECT_THAT(Desktop.TakeTexts(),
                ElementsAre(" FW upgraded!Please check the icon to see the status of each device."));
}

// Every device of the run but the one being upgraded hears from the station when the run starts and then every 10 s,
// until the run ends or the wizard is closed.
TEST_F(FileWizards, FirmwareKeepsTheOtherLoginsAliveEveryTenSecondsUntilTheRunEnds)
{
    std::vector<Lab::TDevice*> remotes{&Connect(), &Connect(), &Connect()};
    remotes[0]->State<Lab::TFiles>().FlashTime = 25s;
    TModule& wizard = OpenWithAll<TWizardGroupFwFrame>("firmware");
    Pick(WriteFile(Folder.filePath("a.bin"), Pattern(1500, 1)));
    TArrivals keepAlives(remotes, GetSys);
    Host.Click("Upgrade");
    for (int second = 0; second <= 60; ++second)
    {
        keepAlives.Note(second);
        Host.Advance(1s);
    }

    EXPECT_THAT(Pictures(Preview()), Each(TPicture::Done));
    EXPECT_THAT(keepAlives.Seconds, ElementsAre(ElementsAre(0), ElementsAre(0, 10, 20), ElementsAre(0, 10, 20)));

    Host.Click("Upgrade");
    EXPECT_TRUE(wizard.Leave(true));
    const auto sent = [&] { return remotes[1]->Count(GetSys) + remotes[2]->Count(GetSys); };
    const size_t beforeClosing = sent();
    Host.Advance(1min);
    EXPECT_EQ(sent(), beforeClosing);
}

TEST_F(FileWizards, FirmwareAnnouncesNoLengthForAMissingFileAndRebootLogsOut)
{
    Lab::TDevice& remote = Connect();
    const Intp::TMacAddr gone(Connect().Mac);
    TModule& wizard = OpenWithAll<TWizardGroupFwFrame>("firmware");
    Pick(WriteFile(Folder.filePath("a.bin"), Pattern(1500, 1)));
    Intp::DeleteDevice(gone);
    Click(Page, "Reboot");
    EXPECT_FALSE(Host.Record(remote).IsLogin());
    EXPECT_THAT(Pictures(Preview()), ElementsAre(TPicture::None, TPicture::Failed));
    EXPECT_THAT(Host.TakeCommands(), ElementsAre(Reboot));

    QFile::remove(Folder.filePath("a.bin"));
    Host.Click("Upgrade");
    EXPECT_THAT(Host.TakeCommands(), IsEmpty());
    EXPECT_THAT(Pictures(Preview()), ElementsAre(TPicture::Failed, TPicture::Failed));
    EXPECT_TRUE(wizard.Leave(false));
}

TEST_F(FileWizards, FirmwareSendsNoEmptyFile)
{
    Lab::TDevice& first = Connect();
    Lab::TDevice& second = Connect();
    FirmwareOf(first) = FirmwareOf(second) = Pattern(900, 1);
    OpenWithAll<TWizardGroupFwFrame>("firmware");
    Pick(WriteFile(Folder.filePath("empty.bin"), {}));
    Host.Click("Upgrade");
    EXPECT_THAT(Host.TakeCommands(), ElementsAre(GetSys, GetSys));
    EXPECT_THAT(Pictures(Preview()), ElementsAre(TPicture::Failed, TPicture::Failed));
    EXPECT_THAT(ToolTips(), Each(Ui::PlainToolTip("File is empty")));
    EXPECT_THAT(Desktop.TakeTexts(),
                ElementsAre("Firmware upgrade failed. Please check the icon to see the status of each device."));
    Host.Advance(1min);
    EXPECT_EQ(FirmwareOf(first), Pattern(900, 1));
    EXPECT_EQ(FirmwareOf(second), Pattern(900, 1));
    EXPECT_TRUE(IsEnabled(Page, "Upgrade"));

    // The reasons of the last run go when the next begins.
    first.State<Lab::TFiles>().FlashTime = 1min;
    Pick(WriteFile(Folder.filePath("image.bin"), Pattern(1500, 2)));
    Host.Click("Upgrade");
    EXPECT_THAT(ToolTips(), ElementsAre(Ui::PlainToolTip("Writing flash"), QString()));
    Host.Advance(2min);
    EXPECT_THAT(ToolTips(), Each(Ui::PlainToolTip("Done")));
}

// The image is read when the run starts. A device whose turn comes after the file changed is sent nothing, and the
// one under way when it changed still gets the image whole.
TEST_F(FileWizards, FirmwareSendsTheImageAsItWasWhenTheRunStarted)
{
    std::vector<Lab::TDevice*> remotes{&Connect(), &Connect(), &Connect()};
    remotes[0]->Faults.Delay = 1s; // so that the file changes between its blocks
    OpenWithAll<TWizardGroupFwFrame>("firmware");
    const auto cut = [](Lab::TBytes image) { return Lab::TBytes(image.begin(), image.begin() + 1000); };
    const auto changeOneByte = [](Lab::TBytes image) {
        image[1200] ^= 1;
        return image;
    };
    const std::function<Lab::TBytes(Lab::TBytes)> changes[] = {cut, changeOneByte};
    unsigned seed = 1;
    for (const auto& change : changes)
    {
        SCOPED_TRACE(seed);
        const Lab::TBytes image = Pattern(1500, ++seed);
        const Lab::TBytes before = FirmwareOf(*remotes[1]);
        Pick(WriteFile(Folder.filePath("image.bin"), image));
        Host.Click("Upgrade");
        WriteFile(Folder.filePath("image.bin"), change(image));
        Host.Advance(1min);

        EXPECT_EQ(FirmwareOf(*remotes[0]), image);
        EXPECT_THAT(ToolTips(), ElementsAre(Ui::PlainToolTip("Done"), Ui::PlainToolTip("Error: 0x1100"),
                                            Ui::PlainToolTip("Error: 0x1100")));
        for (const Lab::TDevice* later : {remotes[1], remotes[2]})
        {
            EXPECT_THAT(ToldLengths(*later), IsEmpty());
            EXPECT_EQ(later->Count(Upgrade), 0u);
        }
        EXPECT_EQ(FirmwareOf(*remotes[1]), before);
        EXPECT_THAT(Desktop.TakeTexts(),
                    ElementsAre(" FW upgraded!Please check the icon to see the status of each device."));
    }
}

TEST_F(FileWizards, BackupRefusesADuplicateNameAndNeverCutsByAnOldLength)
{
    Lab::TDevice& first = Connect(0, {.Ip = Lab::Ip(10, 20, 1, 9)});
    Lab::TDevice& twin = Connect(0, {.Ip = first.Ip});
    Lab::TDevice& grown = Connect(3);
    Lab::TDevice& mute = Connect(3);
    ConfigurationOf(first) = Pattern(1024, 1);
    ConfigurationOf(grown) = ConfigurationOf(mute) = Pattern(1100, 2);
    OpenWithAll<TWizardGroupFwBackup>("backup");
    ConfigurationOf(grown) = ConfigurationOf(mute) = Pattern(1300, 3);
    mute.Faults.Ignored = {FileLenGet};
    Pick(Folder.path());
    Host.Click("Backup");
    EXPECT_THAT(Statuses(), ElementsAre("Done", "Duplicate file name", "Done", "Transmitting"));
    Screenshot(Page, "backup-3");
    Host.Advance(61s);

    const QString day = QDir(Folder.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).value(0);
    const auto fileOf = [&](const QString& ip) {
        return ReadFile(Folder.filePath(day + "/M_v2.05_v1.12_" + ip + '_' + day + ".bin"));
    };
    EXPECT_EQ(fileOf("10.20.1.9"), Pattern(1024, 1));
    EXPECT_EQ(fileOf("10.20.1.1"), Pattern(1300, 3));
    EXPECT_EQ(fileOf("10.20.1.2"), Pattern(1300, 3) + Zeros(236));
    EXPECT_EQ(twin.Count(LldpGet), 1u);
    EXPECT_THAT(Desktop.TakeTexts(), ElementsAre("Backup Configuration finish."));

    Click(Page, "Prev");
    Click(Page, "Next");
    EXPECT_FALSE(IsEnabled(Page, "Backup"));
}

TEST_F(FileWizards, RestoreRepeatsALengthItHasToldAndMovesOnAfterAFailure)
{
    Lab::TDevice& failing = Connect(0xB);
    Lab::TDevice& told = Connect(0xB);
    Connect(0xB);
    StallUpload(failing, Restore, Failed);
    QDir(Folder.path()).mkdir("2024035");
    WriteFile(Folder.filePath("2024035/M_v2.05_v1.12_10.20.1.1_2024035.xml"), Pattern(600, 1));
    WriteFile(Folder.filePath("2024035/M_v2.05_v1.12_10.20.1.2_2024035.bin"), Pattern(700, 2));
    OpenWithAll<TWizardGroupFwRestore>("restore");
    Pick(Folder.filePath("2024035"));
    Host.Click("Restore");
    Host.Advance(1min);
    EXPECT_THAT(Statuses(), ElementsAre("Error", "Done", "Initialize Error"));
    EXPECT_THAT(Desktop.TakeTexts(), ElementsAre("Restore Configuration finish."));
    Screenshot(Page, "restore-3");

    SetChecked(Page, "Auto Filename Prefix", false);
    EXPECT_FALSE(IsEnabled(Page, "Restore") || IsEnabled(Page, "Reboot"));
    Pick(WriteFile(Folder.filePath("other.bin"), Pattern(900, 3)));
    EXPECT_THAT(Desktop.TakeTexts(), ElementsAre("Warnning : The file may not match for these devices."));
    Host.Click("Restore");
    Host.Advance(1min);
    EXPECT_THAT(ToldLengths(failing), IsEmpty());
    EXPECT_THAT(ToldLengths(told), ElementsAre(700, 700, 900));
    EXPECT_EQ(ConfigurationOf(told), Pattern(900, 3));
    EXPECT_TRUE(IsEnabled(Page, "Reboot"));
}

TEST_F(FileWizards, RestoreRefusesAnEmptyFileAndGoesOnWithTheOthers)
{
    Lab::TDevice& first = Connect(0xB);
    Lab::TDevice& emptied = Connect(0xB);
    Lab::TDevice& last = Connect(0xB);
    const Lab::TBytes original = ConfigurationOf(emptied);
    QDir(Folder.path()).mkdir("2024035");
    WriteFile(Folder.filePath("2024035/M_v2.05_v1.12_10.20.1.1_2024035.bin"), Pattern(600, 1));
    WriteFile(Folder.filePath("2024035/M_v2.05_v1.12_10.20.1.2_2024035.bin"), {});
    WriteFile(Folder.filePath("2024035/M_v2.05_v1.12_10.20.1.3_2024035.bin"), Pattern(700, 3));
    OpenWithAll<TWizardGroupFwRestore>("restore");
    Pick(Folder.filePath("2024035"));
    Host.Click("Restore");
    Host.Advance(1min);
    EXPECT_THAT(Statuses(), ElementsAre("Done", "File is empty", "Done"));
    EXPECT_THAT(Pictures(Preview()), ElementsAre(TPicture::Done, TPicture::Failed, TPicture::Done));
    EXPECT_THAT(Desktop.TakeTexts(), ElementsAre("Restore Configuration finish."));
    EXPECT_EQ(ConfigurationOf(first), Pattern(600, 1));
    EXPECT_EQ(ConfigurationOf(emptied), original);
    EXPECT_EQ(ConfigurationOf(last), Pattern(700, 3));
    EXPECT_THAT(ToldLengths(emptied), IsEmpty());
    EXPECT_EQ(emptied.Count(Restore), 0u);
}
