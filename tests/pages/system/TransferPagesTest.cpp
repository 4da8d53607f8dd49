#include "harness/PageTest.h"
#include "harness/TransferKit.h"
#include "pages/system/transfer/ModuleBasicsBackup.h"
#include "pages/system/transfer/ModuleBasicsReboot.h"
#include "pages/system/transfer/ModuleBasicsRestore.h"
#include "pages/system/transfer/ModuleBasicsUpgrade.h"
#include "pages/system/transfer/ModuleSave.h"
#include "protocol/sessions/Transfers.h"

#include <QDir>

#include <sys/stat.h>

using namespace std::chrono_literals;
using namespace Operator;
using namespace TransferKit;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using Ui::TPicture;

class TransferPages : public TPageTest
{
protected:
    void Connect(int count, const Lab::TModel& model = {.Name = "M"})
    {
        for (int i = 0; i < count; ++i)
            Remotes.push_back(&Host.ConnectSelected(model).Remote);
    }

    void Pick(const QString& button, const QString& path)
    {
        Desktop.WillChoose(path);
        Host.Click(button);
    }

    void UseTftp(const QString& server)
    {
        Click(Page, "Use remote tftp server");
        Type(Page, "TFTP Server IP", server);
    }

    // A page has the same name as its start button.
    bool CanClick(const QString& button) { return Find<QPushButton>(Page, button).isEnabled(); }
    Ui::TTable& List() { return Find<Ui::TTable>(Page); }
    QStringList Statuses() { return Column(List(), "Status"); }

    QWidget& Page = Host.Window();
    QTemporaryDir Folder;
    std::vector<Lab::TDevice*> Remotes;
};

TEST_F(TransferPages, BackupRunsInWholeBatchesAndKeepsWaitingLoginsAlive)
{
    Connect(12);
    Host.ConnectSelected().Device.SetLogin(false);
    Remotes[3]->Faults.Ignored = {Backup};
    TModule& page = Host.Open<TModuleBasicsBackup>();
    EXPECT_FALSE(CanClick("Backup"));
    Pick("Save ...", Folder.path());
    SetChecked(Page, "Fast Mode");
    Host.Click("Backup");

    EXPECT_EQ(Statuses().join('|'), "Done|Done|Done|Transmitting|Done|Done|Done|Done|Done|Done||");
    EXPECT_EQ(Remotes[9]->Count(LldpGet), 0u);
    EXPECT_EQ(Remotes[10]->Count(LldpGet), 1u);
    EXPECT_FALSE(page.Leave(false));
    EXPECT_FALSE(IsEnabled(Page, "Save ..."));
    Screenshot(Page, "page-backup");

    Host.Advance(20s);
    EXPECT_EQ(Statuses().join('|'), "Done|Done|Done|Timeout|Done|Done|Done|Done|Done|Done|Done|Done");
    EXPECT_EQ(FilesIn(Folder.path()).size(), 11);
    EXPECT_TRUE(CanClick("Backup"));
    EXPECT_TRUE(page.Leave(false));
}

// However many batches start, a waiting device hears from the station when the run starts and then every 10 s, for as
// long as it is logged in and known.
TEST_F(TransferPages, AWaitingLoginIsKeptAliveAtTheStartAndEveryTenSeconds)
{
    Connect(6);
    Remotes[1]->Faults.Ignored = Remotes[2]->Faults.Ignored = {Backup}; // each holds the run for 18 s
    Host.Open<TModuleBasicsBackup>();
    Pick("Save ...", Folder.path());
    TArrivals keepAlives(Remotes, LldpGet);
    Host.Click("Backup");
    for (int second = 0; second <= 60; ++second)
    {
        keepAlives.Note(second);
        if (second == 15)
        {
            Host.Record(*Remotes[4]).SetLogin(false);
            Intp::DeleteDevice(Host.Record(*Remotes[5]).GetMac());
        }
        Host.Advance(1s);
    }

    EXPECT_THAT(Statuses(), ElementsAre("Done", "Timeout", "Timeout", "Done", "Done", "Initialize Error"));
    EXPECT_THAT(keepAlives.Seconds, ElementsAre(IsEmpty(), ElementsAre(0), ElementsAre(0, 10),
                                                ElementsAre(0, 10, 20, 30), ElementsAre(0, 10), ElementsAre(0, 10)));
}

TEST_F(TransferPages, BackupByPrefixCutsTheLastBlockAndFailsRowsSingly)
{
    Connect(3, {.Name = "AP", .Type = 6});
    ConfigurationOf(*Remotes[0]) = Pattern(1300, 1);
    Remotes[2]->Faults.Status[Backup] = 0xAB;
    QDir(Folder.path()).mkdir("backup_10.20.1.2.bin");
    Host.Open<TModuleBasicsBackup>();
    Pick("Save ...", Folder.path());
    Click(Page, "Filename Prefix");
    Host.Click("Backup");

    EXPECT_THAT(Statuses(), ElementsAre("Done", "Fail to send request", "Error: 0x00ab"));
    EXPECT_EQ(ReadFile(Folder.filePath("backup_10.20.1.1.bin")), Pattern(1300, 1));
}

TEST_F(TransferPages, TftpBackupAlwaysUsesThePrefix)
{
    Connect(1, {.Name = "M", .Type = 2});
    Remotes[0]->Faults.Handlers[0x109] = [](Lab::TCall& call) { call.Reply(Lab::TWriter().U32(7)); };
    Host.Open<TModuleBasicsBackup>();
    UseTftp("127.0.0.1");
    EXPECT_FALSE(CanClick("Backup"));
    EXPECT_FALSE(IsEnabled(Page, "Auto Filename Prefix"));
    UseTftp("192.168.1.10");
    Host.Click("Backup");
    EXPECT_THAT(Host.Payloads(0x109), ElementsAre(Hex("c0a8010a 0045") + Field("backup_10.20.1.1.xml", 32)));
    EXPECT_THAT(Statuses(), ElementsAre("Error"));

    Find<QLineEdit>(Page, "Prefix").setText(QString(12, u'ä'));
    Host.Click("Backup");
    EXPECT_THAT(Statuses(), ElementsAre("Memory insufficient"));
}

TEST_F(TransferPages, RestoreFindsEachDevicesFileOrTakesOneForAll)
{
    Connect(3);
    WriteFile(Folder.filePath("M_v2.05_v1.12_10.20.1.1.bin"), Pattern(700, 1));
    WriteFile(Folder.filePath("M_v2.05_v1.12_10.20.1.1.xml"), Pattern(800, 2));
    WriteFile(Folder.filePath("M_v2.05_v1.12_10.20.1.3.xml"), Pattern(900, 3));
    Host.Open<TModuleBasicsRestore>();
    Pick("Open", Folder.path());
    EXPECT_THAT(ToldLengths(*Remotes[0]), ElementsAre(700));
    EXPECT_FALSE(CanClick("Reboot"));
    Host.Click("Restore");
    Host.Advance(1min);

    EXPECT_THAT(Statuses(), ElementsAre("Done", "Initialize Error", "Done"));
    EXPECT_EQ(Column(List(), "Filename")[1], "No Match Filename");
    EXPECT_EQ(ConfigurationOf(*Remotes[0]), Pattern(700, 1));
    EXPECT_EQ(ConfigurationOf(*Remotes[2]), Pattern(900, 3));
    EXPECT_THAT(Host.Payloads(LldpGet), IsEmpty());
    EXPECT_TRUE(CanClick("Reboot"));
    Screenshot(Page, "page-restore");

    SetChecked(Page, "Restore Auto Filename Prefix", false);
    EXPECT_FALSE(CanClick("Restore") || CanClick("Reboot"));
    Pick("Open", WriteFile(Folder.filePath("Other_1.bin"), Pattern(600, 4)));
    EXPECT_THAT(Desktop.TakeTexts(), ElementsAre("Warnning : The file may not match for these devices."));
    Host.Click("Restore");
    Host.Advance(1min);
    EXPECT_EQ(ConfigurationOf(*Remotes[1]), Pattern(600, 4));
    Host.Click("Reboot");
    EXPECT_EQ(Host.Payloads(Reboot).size(), 3u);

    Host.Reenter();
    EXPECT_FALSE(CanClick("Restore"));
}

TEST_F(TransferPages, UploadsNeedOneModelAndATftpNameThatFits)
{
    Connect(2, {.Name = "M", .Type = 2});
    for (Lab::TDevice* remote : Remotes)
        remote->Faults.Ignored = {0x10A};
    Host.Open<TModuleBasicsRestore>();
    EXPECT_FALSE(Shows(Page, "Reboot"));
    UseTftp("10.0.0.9");
    EXPECT_FALSE(CanClick("Restore"));
    Type(Page, "File Name", QString(33, 'n'));
    EXPECT_FALSE(CanClick("Restore"));
    Type(Page, "File Name", QString(32, 'n'));
    Host.Click("Restore");
    EXPECT_THAT(Host.Payloads(0x10A), ElementsAre(Hex("0a000009 0045") + Field(std::string(32, 'n'), 32)));
    EXPECT_EQ(Remotes[1]->Count(LldpGet), 1u);
    Host.Advance(3min);

    Connect(1, {.Name = "Other"});
    Host.Reenter();
    EXPECT_EQ(List().RowCount(), 3);
    EXPECT_FALSE(CanClick("Restore") || IsEnabled(Page, "Use build-in support"));
}

TEST_F(TransferPages, UpgradeFollowsItsLimitAndIgnoresSortingAndLateResults)
{
    Connect(3, {.Name = "M", .Type = 1});
    for (Lab::TDevice* remote : Remotes)
        StallUpload(*remote, Upgrade, WritingFlash);
    Host.Settings.ReadUpgradeLimit = [] { return 0; };
    Host.Open<TModuleBasicsUpgrade>();
    Pick("Open", WriteFile(Folder.filePath("a.bin"), Pattern(2000, 1)));
    SetChecked(Page, "Fast Mode");
    Host.Click("Upgrade");
    EXPECT_THAT(Host.Payloads(Upgrade), IsEmpty());

    Host.Settings.ReadUpgradeLimit = [] { return 2; };
    const size_t reads = Remotes[2]->Count(GetSys);
    Host.Click("Upgrade");
    EXPECT_THAT(Pictures(List()), ElementsAre(TPicture::WritingFlash, TPicture::WritingFlash, TPicture::None));
    EXPECT_EQ(Remotes[2]->Count(GetSys), reads + 1);
    ClickHeader(List(), "Status");

    SendUploadCode(*Remotes[0], Upgrade, Failed);
    SendUploadCode(*Remotes[0], Upgrade, Complete);
    SendUploadCode(*Remotes[1], Upgrade, Complete);
    Host.Settle();
    EXPECT_THAT(Statuses(), ElementsAre("Writing flash", "Error", "Done and rebooting"));
    Screenshot(Page, "page-upgrade");
    Host.Advance(11min);
    EXPECT_THAT(Statuses(), ElementsAre("Timeout", "Error", "Done and rebooting"));
    EXPECT_EQ(Host.Payloads(Upgrade).size(), 3u);
}

TEST_F(TransferPages, AnEmptyFileOrOneThatBlockNumbersCannotCoverIsNotSent)
{
    Connect(1);
    FirmwareOf(*Remotes[0]) = Pattern(900, 1);
    const QString path = WriteFile(Folder.filePath("image.bin"), {});
    Host.Open<TModuleBasicsUpgrade>();
    Pick("Open", path);
    for (const auto& [size, text] : {std::pair{0, "File is empty"}, {32 * 1024 * 1024 + 1, "File too large"}})
    {
        ASSERT_TRUE(QFile::resize(path, size));
        Host.TakeCommands();
        Host.Click("Upgrade");
        EXPECT_THAT(Host.TakeCommands(), IsEmpty()) << size;
        EXPECT_THAT(Statuses(), ElementsAre(text));
        EXPECT_TRUE(CanClick("Upgrade"));
    }

    ASSERT_TRUE(QFile::resize(path, 0));
    ASSERT_TRUE(QFile::link(path, Folder.filePath("link.bin")));
    Pick("Open", Folder.filePath("link.bin"));
    Host.Click("Upgrade");
    EXPECT_THAT(Host.TakeCommands(), IsEmpty());
    EXPECT_THAT(Statuses(), ElementsAre("File is empty"));
    EXPECT_EQ(FirmwareOf(*Remotes[0]), Pattern(900, 1));
}

TEST_F(TransferPages, AnEmptyConfigurationIsRefusedAndTheOthersAreRestored)
{
    Connect(3);
    const Lab::TBytes original = ConfigurationOf(*Remotes[1]);
    WriteFile(Folder.filePath("M_v2.05_v1.12_10.20.1.1.bin"), Pattern(700, 1));
    WriteFile(Folder.filePath("M_v2.05_v1.12_10.20.1.2.bin"), {});
    WriteFile(Folder.filePath("M_v2.05_v1.12_10.20.1.3.xml"), Pattern(900, 3));
    Host.Open<TModuleBasicsRestore>();
    Pick("Open", Folder.path());
    Host.Click("Restore");
    Host.Advance(1min);

    EXPECT_THAT(Statuses(), ElementsAre("Done", "File is empty", "Done"));
    EXPECT_EQ(ConfigurationOf(*Remotes[0]), Pattern(700, 1));
    EXPECT_EQ(ConfigurationOf(*Remotes[1]), original);
    EXPECT_EQ(ConfigurationOf(*Remotes[2]), Pattern(900, 3));
    EXPECT_THAT(ToldLengths(*Remotes[1]), IsEmpty());
    EXPECT_EQ(Remotes[1]->Count(Restore), 0u);

    Host.TakeCommands();
    SetChecked(Page, "Restore Auto Filename Prefix", false);
    Pick("Open", Folder.filePath("M_v2.05_v1.12_10.20.1.2.bin"));
    Host.Click("Restore");
    EXPECT_THAT(Host.TakeCommands(), IsEmpty());
    EXPECT_THAT(Statuses(), ElementsAre("File is empty", "File is empty", "File is empty"));
    EXPECT_EQ(ConfigurationOf(*Remotes[1]), original);
    EXPECT_TRUE(CanClick("Restore"));

    // What a run said stays on its rows across a new choice, until they are started again.
    Pick("Open", Folder.filePath("M_v2.05_v1.12_10.20.1.1.bin"));
    EXPECT_THAT(Statuses(), Each(QString("File is empty")));
    EXPECT_THAT(Pictures(List()), Each(TPicture::Failed));
    Host.TakeCommands();

    // A device file or a pipe has no size either, and is no file to restore: the rows say so, not what the run said.
    const QString pipe = Folder.filePath("pipe");
    ASSERT_EQ(mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    for (const QString& path : {QString("/dev/null"), pipe, Folder.filePath("removed.bin")})
    {
        Pick("Open", path);
        EXPECT_THAT(Host.TakeCommands(), IsEmpty()) << path.toStdString();
        EXPECT_FALSE(CanClick("Restore")) << path.toStdString();
        EXPECT_THAT(Statuses(), Each(QString("Fail to send request"))) << path.toStdString();
        EXPECT_THAT(Pictures(List()), Each(TPicture::None)) << path.toStdString();
    }
    // That reason was the last choice's, not a run's.
    Pick("Open", Folder.filePath("M_v2.05_v1.12_10.20.1.1.bin"));
    EXPECT_THAT(Statuses(), Each(QString()));
    EXPECT_TRUE(CanClick("Restore"));
}

TEST_F(TransferPages, RestoreTellsEachDeviceTheLengthOfItsFileAsItIsThen)
{
    Connect(3);
    const Lab::TBytes original = ConfigurationOf(*Remotes[2]);
    const QString cut = WriteFile(Folder.filePath("M_v2.05_v1.12_10.20.1.1.bin"), Pattern(4096, 1));
    const QString grown = WriteFile(Folder.filePath("M_v2.05_v1.12_10.20.1.2.bin"), Pattern(1000, 2));
    const QString changing = WriteFile(Folder.filePath("M_v2.05_v1.12_10.20.1.3.bin"), Pattern(1500, 3));
    Host.Open<TModuleBasicsRestore>();
    Pick("Open", Folder.path());
    // As the backup page beside it would, which writes the same names into the same folder.
    WriteFile(cut, Pattern(1000, 4));
    WriteFile(grown, Pattern(4000, 5));
    // The last file changes once more between the length that it is told and its upload.
    Remotes[2]->Faults.LoseRequest = [&](const Lab::TRequest& request) {
        if (request.Command == FileLenSet)
            WriteFile(changing, Pattern(2500, 6));
        return false;
    };
    Host.Click("Restore");
    Host.Advance(1min);

    EXPECT_THAT(Statuses(), ElementsAre("Done", "Done", "Error: 0x1100"));
    EXPECT_THAT(ToldLengths(*Remotes[0]), ElementsAre(4096, 1000));
    EXPECT_THAT(ToldLengths(*Remotes[1]), ElementsAre(1000, 4000));
    EXPECT_EQ(ConfigurationOf(*Remotes[0]), Pattern(1000, 4));
    EXPECT_EQ(ConfigurationOf(*Remotes[1]), Pattern(4000, 5));
    EXPECT_EQ(ConfigurationOf(*Remotes[2]), original);
    EXPECT_EQ(Remotes[2]->Count(Restore), 0u);
}

TEST_F(TransferPages, ARestoreTellsNoLengthToADeviceThatIsTakingAnotherUpload)
{
    auto [device, remote] = Host.ConnectSelected({.Name = "M"});
    WriteFile(Folder.filePath("M_v2.05_v1.12_10.20.1.1.bin"), Pattern(1000, 1));
    const QString other = WriteFile(Folder.filePath("other.bin"), Pattern(2048, 2));
    Host.Open<TModuleBasicsRestore>();
    Pick("Open", Folder.path());
    // Another owner's upload to the same device, under way as Restore is pressed.
    ASSERT_TRUE(Intp::StartSession<Intp::TSessionFileLenSet>(device, nullptr, Intp::TFileLength{2048}));
    ASSERT_TRUE(Intp::StartSession<Intp::TSessionBasicsRestoreBuildin>(device, nullptr, other.toStdString(), 2048));
    Host.Click("Restore");
    Host.Advance(1min);

    EXPECT_THAT(Statuses(), ElementsAre("Fail to send request"));
    EXPECT_THAT(ToldLengths(remote), ElementsAre(1000, 2048));
    EXPECT_EQ(ConfigurationOf(remote), Pattern(2048, 2));
}

TEST_F(TransferPages, AnUpgradeWhoseImageChangesBeforeItsTurnIsNotSent)
{
    Connect(2);
    const Lab::TBytes firmware = FirmwareOf(*Remotes[1]);
    const QString image = WriteFile(Folder.filePath("a.bin"), Pattern(2000, 1));
    Remotes[0]->Faults.LoseRequest = [&](const Lab::TRequest& request) {
        if (request.Command == Upgrade && request.Payload.at(1) == 3)
            WriteFile(image, Pattern(1000, 2));
        return false;
    };
    Host.Open<TModuleBasicsUpgrade>();
    Pick("Open", image);
    Host.Click("Upgrade");
    Host.Advance(1min);

    EXPECT_THAT(Statuses(), ElementsAre("Done", "Error: 0x1100"));
    EXPECT_EQ(FirmwareOf(*Remotes[0]), Pattern(2000, 1));
    EXPECT_EQ(FirmwareOf(*Remotes[1]), firmware);
    EXPECT_EQ(Remotes[1]->Count(Upgrade), 0u);
}

TEST_F(TransferPages, DeletedDevicesEndTheirRowsAndTheRunGoesOn)
{
    Connect(3);
    Remotes[0]->Faults.Ignored = {Backup};
    TModule& page = Host.Open<TModuleBasicsBackup>();
    Pick("Save ...", Folder.path());
    Host.Click("Backup");
    Intp::DeleteDevice(Intp::TMacAddr(Remotes[0]->Mac));
    Intp::DeleteDevice(Intp::TMacAddr(Remotes[1]->Mac));
    Host.Reenter();
    EXPECT_TRUE(page.GetControl()->isVisible());
    Host.Advance(1ms);

    EXPECT_THAT(Statuses(), ElementsAre("Error", "Initialize Error", "Done"));
    EXPECT_EQ(Remotes[1]->Count(Backup), 0u);
    EXPECT_EQ(Host.GetAllDevices().size(), 1u);
    EXPECT_EQ(FilesIn(Folder.path()).size(), 1);
    EXPECT_TRUE(page.Leave(false));
}

TEST_F(TransferPages, SaveGoesToAllAtOnceLastRowFirst)
{
    Connect(3, {.Name = "AP", .Type = 3});
    Remotes[1]->Faults.Ignored = {0x108};
    Remotes[2]->Faults.Status[0x108] = 5;
    TModule& page = Host.Open<TModuleSave>();
    Host.Sent.clear();
    Host.Click("Save");
    ASSERT_EQ(Host.Sent.size(), 3u);
    EXPECT_EQ(Host.Sent.front().Ip, Remotes[2]->Ip);
    EXPECT_EQ(RowTexts(List())[0], "AP|v2.05|v1.12|02:4C:42:00:00:01|10.20.1.1|Done");
    EXPECT_THAT(Statuses(), ElementsAre("Done", "Sending request", "Error: 0x0005"));
    EXPECT_FALSE(page.Leave(false) || IsEnabled(Page, "Save"));
    Screenshot(Page, "page-save");

    Host.Advance(61s);
    EXPECT_THAT(Pictures(List()), ElementsAre(TPicture::Done, TPicture::TimedOut, TPicture::Failed));
    EXPECT_TRUE(IsEnabled(Page, "Save"));
}

TEST_F(TransferPages, RebootReachesLoggedOutDevicesToo)
{
    Host.Open<TModuleBasicsReboot>();
    EXPECT_FALSE(CanClick("Reboot"));
    Connect(1);
    Host.ConnectSelected().Device.SetLogin(false);
    Host.Reenter();
    Host.Click("Reboot");
    EXPECT_THAT(Host.TakeCommands(), ElementsAre(Reboot, Reboot));
    Screenshot(Page, "page-reboot");
}
