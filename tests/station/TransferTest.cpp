// Backups, restores and upgrades in the real window and on the wire: the pages, the wizards and the scan.
#include "harness/TransferKit.h"
#include "rig/StationTest.h"
#include "support/TftpServer.h"

#include <QDir>

#include <sys/socket.h>
#include <sys/stat.h>

using namespace std::chrono_literals;
using namespace Operator;
using namespace TransferKit;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using Ui::TPicture;

namespace
{

class Transfers : public TStationTest
{
protected:
    // Every device has a configuration of its own, in whole blocks.
    void AddDevices(int count, const Lab::TModel& model = Lab::ModelOfFamily(0))
    {
        for (int i = 0; i < count; ++i)
        {
            Remotes.push_back(&Add("device", model));
            Originals.push_back(Pattern(512 * (3 + Remotes.size()), unsigned(Remotes.size())));
            ConfigurationOf(*Remotes.back()) = Originals.back();
        }
    }

    void LogIn(const std::string& settings = {})
    {
        WriteFile("Setting.ini", "autologout=0\nPeriod=7200\n" + settings);
        Start();
        Discover();
        LoginAll();
        Desktop.TakeTexts();
    }

    void SelectAll()
    {
        for (const Lab::TDevice* remote : Remotes)
            Select(*remote, remote == Remotes.front() ? Qt::NoModifier : Qt::ControlModifier);
    }

    void OpenPage(const QString& name)
    {
        ClickRow(Find<QAbstractItemView>(Form(), "All Functions"), name);
        UsePage(name);
        Settle();
    }

    // Goes to the run step with these devices, in this order.
    void OpenWizard(const QString& name, const std::vector<Lab::TDevice*>& remotes)
    {
        HoldClock();
        ClickRow(Tree(), name);
        UsePage(name);
        Click(*Page, "Next");
        auto& offered = Find<Ui::TTable>(*Page, "Available devices");
        for (const Lab::TDevice* remote : remotes)
        {
            offered.Select(offered.Find(remote->Mac).value());
            Click(*Page, "Select");
        }
        Click(*Page, "Next");
        Settle();
    }

    // Backs up every listed device with the group wizard, into the test's folder.
    void BackUpAll()
    {
        OpenWizard("Group Configuration Backup", Remotes);
        Pick("Open", Folder.path());
        Click(*Page, "Backup");
        AwaitRows(TPicture::Done, int(Remotes.size()));
    }

    void UsePage(const QString& name)
    {
        for (QWidget* widget : Form().findChildren<QWidget*>())
            if (const auto* module = dynamic_cast<TModule*>(widget); module && module->GetName() == name)
                Page = widget;
    }

    void Pick(const QString& button, const QString& path)
    {
        Desktop.WillChoose(path);
        Click(*Page, button);
    }

    Ui::TTable& List() { return Find<Ui::TTable>(*Page, Shows(*Page, "Preview") ? "Preview" : "Devices"); }
    QStringList Statuses() { return Column(List(), "Status"); }
    int Rows(TPicture picture) { return int(std::ranges::count(Pictures(List()), picture)); }
    void AwaitRows(TPicture picture, int count)
    {
        Await([&] { return Rows(picture) == count; }, std::to_string(count) + " rows with a picture");
    }

    // Skips the resends to a device that has fallen silent. Each resend's time counts from when it has left.
    void SkipToTimeout()
    {
        for (int second = 0; second < 30 && Rows(TPicture::TimedOut) == 0; ++second)
        {
            Intp::Timers().Advance(1s);
            Await([&] { return !Form().AwaitsDeparture(); }, "the requests sent again");
        }
    }

    void ChangeConfigurations()
    {
        Wire().With([&] {
            for (Lab::TDevice* remote : Remotes)
                ConfigurationOf(*remote) = Pattern(1024, 99);
        });
    }

    Lab::TBytes Configuration(size_t index)
    {
        return Wire().With([&] { return ConfigurationOf(*Remotes[index]); });
    }

    Lab::TBytes Firmware(size_t index)
    {
        return Wire().With([&] { return FirmwareOf(*Remotes[index]); });
    }

    // What the backup wizard has made.
    QString DatedFolder() const
    {
        return Folder.filePath(QDir(Folder.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).value(0));
    }

    QTemporaryDir Folder;
    std::vector<Lab::TDevice*> Remotes;
    std::vector<Lab::TBytes> Originals;
    QWidget* Page = nullptr;
};

} // namespace

TEST_F(Transfers, TwelveBackupsInFastModeAndTheirRestore)
{
    AddDevices(12);
    Lab::TDevice& dying = *Remotes[4];
    dying.Faults.LoseRequest = [](const Lab::TRequest& request) {
        return request.Command == Backup && request.Payload.at(1) >= 3;
    };
    Originals[4] = Pattern(700, 77);
    const QString older = TransferKit::WriteFile(Folder.filePath("TS-1008_v2.05_v1.12_10.20.1.5.bin"), Originals[4]);
    LogIn();
    SelectAll();
    OpenPage("Backup");
    Pick("Save ...", Folder.path());
    SetChecked(*Page, "Fast Mode");
    HoldClock();
    Click(*Page, "Backup");
    EXPECT_EQ(Rows(TPicture::Running), 10);
    AwaitRows(TPicture::Done, 9);
    EXPECT_EQ(Count(*Remotes[10], Backup), 0u);
    SkipToTimeout();
    AwaitRows(TPicture::Done, 11);
    EXPECT_EQ(Statuses()[4], "Timeout");
    EXPECT_EQ(TransferKit::ReadFile(older), Originals[4]);
    EXPECT_EQ(FilesIn(Folder.path()).size(), 12);
    Screenshot(Form(), "window-backup");

    Wire().With([&] { dying.Faults = {}; });
    ChangeConfigurations();
    OpenPage("Restore");
    Pick("Open", Folder.path());
    Click(*Page, "Restore");
    AwaitRows(TPicture::Done, 12);
    for (size_t i = 0; i < Remotes.size(); ++i)
    {
        // Once at the choice, and again as the device's turn came.
        EXPECT_THAT(Wire().With([&] { return ToldLengths(*Remotes[i]); }),
                    ElementsAre(Originals[i].size(), Originals[i].size()));
        EXPECT_EQ(Configuration(i), Originals[i]) << i;
    }
    Screenshot(Form(), "window-restore");
}

TEST_F(Transfers, AFailedUpgradeIsRetriedWithAnotherFileAndSavingClearsTheQuestion)
{
    AddDevices(3);
    for (Lab::TDevice* remote : Remotes)
        remote->State<Lab::TFiles>().FlashTime = 1h;
    Remotes[1]->State<Lab::TFiles>().FlashFails = true;
    LogIn();
    SelectAll();
    OpenPage("Upgrade");
    Pick("Open", TransferKit::WriteFile(Folder.filePath("a.bin"), Pattern(9000, 1)));
    SetChecked(*Page, "Fast Mode");
    Click(*Page, "Upgrade");
    AwaitRows(TPicture::WritingFlash, 3);
    EXPECT_THAT(Statuses(), Each(QString("Writing flash")));
    ClickRow(Find<QAbstractItemView>(Form(), "All Functions"), "Backup");
    ClickRow(Tree(), "Wizards");
    EXPECT_TRUE(Page->isVisible());
    Screenshot(Form(), "window-upgrade");

    Wire().Skip(1h);
    AwaitRows(TPicture::WritingFlash, 0);
    EXPECT_THAT(Statuses(), ElementsAre("Done", "Error", "Done"));

    Wire().With([&] {
        for (Lab::TDevice* remote : Remotes)
            remote->State<Lab::TFiles>() = Lab::TFiles(*remote);
    });
    Pick("Open", TransferKit::WriteFile(Folder.filePath("b.bin"), Pattern(7000, 2)));
    Click(*Page, "Upgrade");
    AwaitRows(TPicture::Done, 3);
    EXPECT_EQ(Firmware(1), Pattern(7000, 2));

    Known(*Remotes[0]).SetState(Intp::dsPostDone);
    Desktop.WillAnswer(Ui::TAnswer::Cancel);
    EXPECT_FALSE(Form().close());
    OpenPage("Save To Flash");
    Click(*Page, "Save");
    AwaitRows(TPicture::Done, 3);
    EXPECT_TRUE(Form().close());
}

TEST_F(Transfers, TwoAddressesInTheSubnetDoubleTheRequestsAndChangeNoByte)
{
    constexpr size_t blocks = 100;
    AddDevices(1);
    Lab::TDevice& remote = *Remotes[0];
    ConfigurationOf(remote) = Originals[0] = Pattern(512 * blocks, 5);
    Start();
    Lab::RunIp("address add 10.20.0.11/16 dev " + Wire().Adapter().Name);
    LogIn();
    SelectAll();

    OpenPage("Backup");
    Pick("Save ...", Folder.path());
    Click(*Page, "Backup");
    AwaitRows(TPicture::Done, 1);
    EXPECT_EQ(TransferKit::ReadFile(Folder.filePath(FilesIn(Folder.path()).value(0))), Originals[0]);

    ChangeConfigurations();
    OpenPage("Restore");
    Pick("Open", Folder.path());
    Click(*Page, "Restore");
    AwaitRows(TPicture::Done, 1);
    EXPECT_EQ(Configuration(0), Originals[0]);

    OpenPage("Upgrade");
    Pick("Open", TransferKit::WriteFile(Folder.filePath("image.bin"), Pattern(512 * blocks - 7, 6)));
    Click(*Page, "Upgrade");
    AwaitRows(TPicture::Done, 1);
    EXPECT_EQ(Firmware(0), Pattern(512 * blocks - 7, 6));

    // The upper limit leaves room for resends; answering each copy would pass it within ten blocks.
    for (const uint16_t command : {Backup, Restore, Upgrade})
        EXPECT_THAT(Count(remote, command), testing::AllOf(testing::Gt(blocks * 3 / 2), testing::Lt(blocks * 8)))
            << command;
}

TEST_F(Transfers, ABackupAndARestoreGoThroughATftpServer)
{
    AddDevices(1);
    Remotes[0]->State<Lab::TFiles>().OpenSocket = [this](Lab::TIp own) { return Wire().OpenSocket(SOCK_DGRAM, own); };
    LogIn();
    const TTftpServer server(Folder.path().toStdString());
    const auto openWithServer = [&](const QString& page) {
        OpenPage(page);
        Click(*Page, "Use remote tftp server");
        Type(*Page, "TFTP Server IP", "10.20.0.10");
    };
    SelectAll();
    openWithServer("Backup");
    Click(*Page, "Backup");
    AwaitRows(TPicture::Done, 1);
    Screenshot(Form(), "window-tftp");

    ChangeConfigurations();
    openWithServer("Restore");
    Type(*Page, "File Name", "backup_10.20.1.1.bin");
    Click(*Page, "Restore");
    AwaitRows(TPicture::Done, 1);
    EXPECT_EQ(Configuration(0), Originals[0]);
}

TEST_F(Transfers, TheFirmwareWizardKeepsItsOrderAndPassesASilentDevice)
{
    AddDevices(3);
    Remotes[1]->Faults.Ignored = {Upgrade};
    LogIn();
    OpenWizard("Group Firmware Update", Remotes);
    Pick("Open", TransferKit::WriteFile(Folder.filePath("a.bin"), Pattern(9000, 1)));
    Click(*Page, "Upgrade");
    ClickHeader(List(), "MAC");
    ClickHeader(List(), "MAC");
    AwaitRows(TPicture::Done, 1);
    EXPECT_THAT(Pictures(List()), ElementsAre(TPicture::None, TPicture::Running, TPicture::Done));
    ClickRow(Tree(), "Wizards");
    EXPECT_TRUE(Page->isVisible());
    EXPECT_FALSE(IsEnabled(*Page, "Reboot"));
    Screenshot(Form(), "window-firmware");

    SkipToTimeout();
    AwaitRows(TPicture::Done, 2);
    EXPECT_THAT(Pictures(List()), ElementsAre(TPicture::Done, TPicture::TimedOut, TPicture::Done));
    for (const size_t i : {0, 2})
    {
        EXPECT_EQ(Firmware(i), Pattern(9000, 1));
        EXPECT_EQ(Count(*Remotes[i], FileLenSet), 1u);
    }
    EXPECT_EQ(Desktop.TakeTexts().size(), 1);
    EXPECT_TRUE(IsEnabled(*Page, "Reboot"));
    ClickRow(Tree(), "Wizards");
    EXPECT_FALSE(Page->isVisible());
}

TEST_F(Transfers, OneModelOfAMixedGroupIsRestoredFromTheDatedFolder)
{
    AddDevices(2, Lab::SampleModel("TG-2226P/L3"));
    AddDevices(1, Lab::ModelOfFamily(2));
    AddDevices(1, Lab::ModelOfFamily(3));
    LogIn();
    BackUpAll();

    ChangeConfigurations();
    Wire().With([&] {
        for (Lab::TDevice* remote : Remotes)
            remote->Faults.Status[Backup] = 7;
    });
    Click(*Page, "Backup");
    AwaitRows(TPicture::Failed, 4);
    EXPECT_EQ(FilesIn(DatedFolder()).size(), 4);

    OpenWizard("Group Configuration Restore", {Remotes[0], Remotes[1]});
    Pick("Open", DatedFolder());
    Click(*Page, "Restore");
    AwaitRows(TPicture::Done, 2);
    EXPECT_EQ(Configuration(0), Originals[0]);
    EXPECT_EQ(Configuration(1), Originals[1]);
    EXPECT_NE(Configuration(2), Originals[2]);
    Screenshot(Form(), "window-restore-wizard");
}

TEST_F(Transfers, AScheduledScanFindsChangesOnAPageThatWasNeverOpened)
{
    AddDevices(3);
    LogIn();
    BackUpAll();
    ChangeConfigurations();
    Wire().With([&] { ConfigurationOf(*Remotes[0]) = Originals[0]; });

    LogIn("scanautocheck=1\nsacneveryhour=1\nscansource=" + DatedFolder().toStdString() + "\n");
    Desktop.LeaveNoticesOpen = false;
    UsePage("Scan Devices Configuration");
    HoldClock();
    // The clock stops as soon as the scan has begun, or its first backup would time out before it can be answered.
    const auto scanAfterAnHour = [&] {
        const auto isAsked = [](const Lab::TDevice* remote) {
            return Intp::FindSession(Intp::TMacAddr(remote->Mac), Backup) != nullptr;
        };
        for (auto passed = 0s; passed < 1h && std::ranges::none_of(Remotes, isAsked); ++passed)
            Intp::Timers().Advance(1s);
        Settle();
    };
    scanAfterAnHour();
    EXPECT_THAT(Statuses(), testing::UnorderedElementsAre("The Same", "Different", "Different"));
    EXPECT_THAT(Desktop.TakeTexts(), ElementsAre("Scan Configuration Different"));
    EXPECT_EQ(Tree().Focused().data().toString(), "Scan Devices Configuration");
    EXPECT_TRUE(Page->isVisible());

    SetChecked(*Page, "Auto Backup");
    scanAfterAnHour();
    EXPECT_THAT(Desktop.Texts(), IsEmpty());
    EXPECT_EQ(QDir(DatedFolder()).entryList({"????.??.??.???? TS-1008_*.bin"}).size(), 3);
    Screenshot(Form(), "window-scan");
}

TEST_F(Transfers, AnEmptyFileReachesNoDeviceAndTheOthersGetTheirs)
{
    AddDevices(3);
    LogIn();
    BackUpAll();
    const QStringList emptied = QDir(DatedFolder()).entryList({"*_10.20.1.2_*"});
    ASSERT_EQ(emptied.size(), 1);
    ASSERT_TRUE(QFile::resize(QDir(DatedFolder()).filePath(emptied[0]), 0));

    ChangeConfigurations();
    const Lab::TBytes changed = Configuration(1);
    const auto toldLengths = [&] {
        return Wire().With([&] {
            std::vector<std::vector<uint32_t>> told;
            for (const Lab::TDevice* remote : Remotes)
                told.push_back(ToldLengths(*remote));
            return told;
        });
    };
    const auto toldBefore = toldLengths();
    OpenWizard("Group Configuration Restore", Remotes);
    Pick("Open", DatedFolder());
    Click(*Page, "Restore");
    AwaitRows(TPicture::Done, 2);
    EXPECT_THAT(Statuses(), ElementsAre("Done", "File is empty", "Done"));
    EXPECT_EQ(Configuration(0), Originals[0]);
    EXPECT_EQ(Configuration(1), changed);
    EXPECT_EQ(Configuration(2), Originals[2]);
    EXPECT_EQ(Count(*Remotes[1], Restore), 0u);
    EXPECT_EQ(toldLengths()[1], toldBefore[1]);
    Screenshot(Form(), "window-restore-empty");

    const Lab::TBytes firmware = Firmware(0);
    const auto toldBeforeUpgrade = toldLengths();
    SelectAll();
    OpenPage("Upgrade");
    Pick("Open", TransferKit::WriteFile(Folder.filePath("empty.bin"), {}));
    Click(*Page, "Upgrade");
    AwaitRows(TPicture::Failed, 3);
    EXPECT_THAT(Statuses(), Each(QString("File is empty")));
    Settle();
    EXPECT_EQ(toldLengths(), toldBeforeUpgrade);
    for (size_t i = 0; i < Remotes.size(); ++i)
    {
        EXPECT_EQ(Firmware(i), firmware) << i;
        EXPECT_EQ(Count(*Remotes[i], Upgrade), 0u) << i;
    }
    Screenshot(Form(), "window-upgrade-empty");
}

TEST_F(Transfers, ARestoreSendsTheFilesAsTheyAreWhenRestoreIsPressed)
{
    AddDevices(3);
    LogIn();
    SelectAll();
    OpenPage("Backup");
    Pick("Save ...", Folder.path());
    Click(*Page, "Backup");
    AwaitRows(TPicture::Done, 3);
    const auto fileOf = [&](int device) {
        const QString ip = "10.20.1." + QString::number(device + 1);
        return Folder.filePath(QDir(Folder.path()).entryList({"*_" + ip + ".bin"}).value(0));
    };

    ChangeConfigurations();
    const Lab::TBytes held = Configuration(2);
    OpenPage("Restore");
    Pick("Open", Folder.path());
    // Another backup into the folder would change the files after they were chosen.
    ASSERT_TRUE(QFile::resize(fileOf(0), 1000));
    const Lab::TBytes cut(Originals[0].begin(), Originals[0].begin() + 1000);
    const Lab::TBytes grown = Pattern(4000, 50);
    TransferKit::WriteFile(fileOf(1), grown);
    // The third is cut while a block is lost on its way, so that only the block's resend finds it cut.
    Wire().With([&] {
        Remotes[2]->Faults.LoseRequest = [path = fileOf(2).toStdString(),
                                          isCut = false](const Lab::TRequest& request) mutable {
            if (request.Command != Restore || request.Payload.at(1) != 1 || std::exchange(isCut, true))
                return false;
            std::filesystem::resize_file(path, 700);
            return true;
        };
    });
    Click(*Page, "Restore");
    Await([&] { return Rows(TPicture::Done) + Rows(TPicture::Failed) + Rows(TPicture::TimedOut) == 3; }, "the end");
    EXPECT_THAT(Statuses(), ElementsAre("Done", "Done", "Error: 0x1100"));
    EXPECT_THAT(Wire().With([&] { return ToldLengths(*Remotes[0]); }), ElementsAre(2048, 1000));
    EXPECT_THAT(Wire().With([&] { return ToldLengths(*Remotes[1]); }), ElementsAre(2560, 4000));
    EXPECT_EQ(Configuration(0), cut);
    EXPECT_EQ(Configuration(1), grown);
    EXPECT_EQ(Configuration(2), held);
    Screenshot(Form(), "window-restore-changed");

    // After an empty file, a pipe says why it cannot be sent either.
    SetChecked(*Page, "Restore Auto Filename Prefix", false);
    ASSERT_TRUE(QFile::resize(fileOf(0), 0));
    Pick("Open", fileOf(0));
    Click(*Page, "Restore");
    AwaitRows(TPicture::Failed, 3);
    EXPECT_THAT(Statuses(), Each(QString("File is empty")));
    const QString pipe = Folder.filePath("pipe");
    ASSERT_EQ(mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    Pick("Open", pipe);
    EXPECT_THAT(Statuses(), Each(QString("Fail to send request")));
    EXPECT_FALSE(IsEnabled(*Page, "Restore"));
    EXPECT_EQ(Configuration(0), cut);
    EXPECT_EQ(Configuration(1), grown);
    Screenshot(Form(), "window-restore-pipe");
}
