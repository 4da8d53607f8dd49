#include "harness/PageTest.h"
#include "harness/TransferKit.h"
#include "protocol/sessions/Basics.h"
#include "protocol/sessions/Transfers.h"
#include "support/Fifo.h"
#include "tools/scan/ScanConfigFrame.h"
#include "tools/wizards/WizardGroupFwBackup.h"

#include <QDir>
#include <QElapsedTimer>

using namespace std::chrono_literals;
using namespace Operator;
using namespace TransferKit;
using testing::ElementsAre;
using testing::IsEmpty;

class ConfigScan : public TPageTest
{
protected:
    ConfigScan() { QDir().mkpath(Settings.SourceFolder); }

    // A device whose reference file holds its present configuration.
    Lab::TDevice& ConnectWithReference(const Lab::TModel& model = {.Name = "M"}, const QString& firmware = "v1.12")
    {
        Lab::TDevice& remote = Host.Connect(model).Remote;
        Host.Run<Intp::TSessionBasicsSettingsGet>(Host.Record(remote));
        ConfigurationOf(remote) = Pattern(1024, remote.Ip);
        const QString ip = QString::fromStdString(Lab::IpText(remote.Ip));
        WriteFile(InSource("M_v2.05_" + firmware + '_' + ip + "_ref.bin"), ConfigurationOf(remote));
        return remote;
    }

    TScanConfigFrame& MakePage()
    {
        const auto start = Intp::Timers().Now();
        auto page = std::make_unique<TScanConfigFrame>(
            Settings, [this, start] { return Noon.addMSecs((Intp::Timers().Now() - start).count()); });
        page->RequestReload();
        Page = page.get();
        Unplaced = std::move(page);
        return *Page;
    }

    void Open()
    {
        MakePage();
        Host.Open(std::move(Unplaced));
    }

    QString InSource(const QString& name) const { return Settings.SourceFolder + '/' + name; }
    QStringList Statuses() { return Column(Find<Ui::TTable>(*Page), "Status"); }

    QTemporaryDir Folder;
    TScanSettings Settings{.SourceFolder = Folder.filePath("ref")};
    QDateTime Noon{{2024, 3, 5}, {12, 0, 30}};
    std::unique_ptr<TScanConfigFrame> Unplaced;
    TScanConfigFrame* Page = nullptr;
};

TEST_F(ConfigScan, GivesEveryRowAVerdictOrAReason)
{
    ConnectWithReference();
    ConfigurationOf(ConnectWithReference()).back() ^= 1;
    ConnectWithReference().Faults.Status[Backup] = 7;
    ConnectWithReference();
    for (int i = 0; i < 3; ++i)
        Host.Connect({.Name = "M"});
    WriteFile(InSource("M_v1.00_v1.00_10.20.1.5.bin"), {});
    WriteFile(InSource("N_v1.00_v1.00_10.20.1.6.bin"), {});
    Open();
    QFile::remove(InSource("M_v2.05_v1.12_10.20.1.4_ref.bin"));
    SetChecked(*Page, "Auto Backup");
    QDir().mkdir(InSource("2024.03.05.1200 M_v2.05_v1.12_10.20.1.2_ref.bin"));
    Host.Click("Scan Now");

    EXPECT_THAT(Statuses(),
                ElementsAre("The Same", "Different (Auto Backup failed)", "Error: 0x0007", "Disk or File Error",
                            "Firmware or Kernel Ver. Mismatch", "Model Mismatch", "No Match File"));
    const QString copy = InSource("2024.03.05.1200 M_v2.05_v1.12_10.20.1.1_ref.bin");
    EXPECT_EQ(ReadFile(copy), Pattern(1024, Lab::Ip(10, 20, 1, 1)));
    EXPECT_FALSE(QFile::permissions(copy) & (QFile::ReadGroup | QFile::ReadOther));
    EXPECT_THAT(Desktop.Texts(), IsEmpty());
    Screenshot(Host.Window(), "scan");
}

// A reference that is read whole would hold up the window until the pipe is written, after the bound.
TEST_F(ConfigScan, JudgesAReferenceSwappedForAnythingButAConfigurationAsUnreadableAtOnce)
{
    constexpr auto Bound = 4s;
    for (int i = 0; i < 4; ++i)
        ConnectWithReference();
    Open();
    const auto reference = [this](int device) {
        return InSource("M_v2.05_v1.12_10.20.1." + QString::number(device) + "_ref.bin");
    };
    QFile::remove(reference(2));
    const TUnwrittenFifo fifo(QFile::encodeName(reference(2)).toStdString(), Bound);
    ASSERT_TRUE(fifo.IsCreated());
    QFile::remove(reference(3));
    QFile::link("/dev/zero", reference(3));
    // Sparse: one byte more than 16-bit block numbers reach.
    QFile(reference(4)).resize(qint64{Intp::TUploadSession::MaxFileSize} + 1);

    QElapsedTimer scan;
    scan.start();
    Host.Click("Scan Now");
    EXPECT_LT(scan.elapsed(), std::chrono::milliseconds(Bound / 2).count());
    EXPECT_THAT(Statuses(), ElementsAre("The Same", "Disk or File Error", "Disk or File Error", "Disk or File Error"));
}

TEST_F(ConfigScan, ReadsTheLengthJustBeforeABackupThatIsCutByIt)
{
    const Lab::TModel accessPoint{.Name = "M", .Type = 3};
    Lab::TDevice& grown = ConnectWithReference(accessPoint, "v0.8l");
    ConnectWithReference(accessPoint, "v0.8l").Faults.Ignored = {FileLenGet};
    Open();
    Host.Click("Scan Now");
    Host.Advance(61s);
    EXPECT_THAT(Statuses(), ElementsAre("The Same", "Timeout"));

    ConfigurationOf(grown) = Pattern(1300, 1);
    WriteFile(InSource("M_v2.05_v0.8l_10.20.1.1_ref.bin"), Pattern(1300, 1));
    Host.Click("Scan Now");
    EXPECT_THAT(Statuses(), ElementsAre("The Same", "Transmitting"));
}

TEST_F(ConfigScan, EndsThoughTheBackupWizardAsksTheSameSilentDeviceForItsLength)
{
    ConnectWithReference({.Name = "M", .Type = 3}, "v0.8l").Faults.Ignored = {FileLenGet};
    Settings.AutoScan = Settings.EveryHour = true;
    MakePage();
    Host.Advance(1h);
    EXPECT_THAT(Statuses(), ElementsAre("Transmitting"));

    Host.Open<TWizardGroupFwBackup>();
    Desktop.WillChoose(Folder.path());
    for (const char* button : {"Next", "Select All", "Next", "Open", "Backup"})
        Host.Click(button);
    Host.Advance(61s);
    EXPECT_THAT(Statuses(), ElementsAre("Timeout"));
    EXPECT_TRUE(Page->Leave(false));
    EXPECT_THAT(Desktop.Texts(), ElementsAre("Backup Configuration finish."));
}

TEST_F(ConfigScan, KeepsItsRowsDuringAScanAndOutlivesDeletedDevices)
{
    ConnectWithReference();
    ConnectWithReference().Faults.Ignored = {Backup};
    ConnectWithReference();
    Open();
    Host.Click("Scan Now");
    Page->RequestReload();
    Page->Notify(nullptr, ncSelect, 0);
    EXPECT_THAT(Statuses(), ElementsAre("The Same", "Transmitting", ""));
    EXPECT_FALSE(Page->Leave(false) || IsEnabled(*Page, "Scan Now"));

    Intp::DeleteAllDevices();
    Host.Advance(1ms);
    EXPECT_THAT(Statuses(), ElementsAre("The Same", "Initialize Error", "Initialize Error"));
    EXPECT_TRUE(Page->Leave(false));
    Page->Notify(nullptr, ncSelect, 0);
    EXPECT_THAT(Statuses(), IsEmpty());
}

TEST_F(ConfigScan, TheDailyScanRunsOnceThoughTheClockSkipsOrRepeatsItsMinute)
{
    Lab::TDevice& remote = ConnectWithReference();
    ConfigurationOf(remote).front() ^= 1;
    Settings.AutoScan = true;
    Settings.DailyTime = {12, 5};
    MakePage();
    Host.Advance(4min);
    EXPECT_THAT(Statuses(), IsEmpty());

    Noon = Noon.addSecs(45);
    Host.Advance(1min);
    EXPECT_THAT(Statuses(), ElementsAre("Different"));
    EXPECT_THAT(Host.SelectedPaths, ElementsAre("Scan Devices Configuration"));
    Noon = Noon.addSecs(-300);
    Host.Advance(23h);
    EXPECT_THAT(Desktop.TakeTexts(), ElementsAre("Scan Configuration Different"));
    Host.Advance(2h);
    EXPECT_THAT(Desktop.TakeTexts(), ElementsAre("Scan Configuration Different"));
}

TEST_F(ConfigScan, TheHourlyScanStartsWithTheDirectoryAndWaitsForARunningScan)
{
    Lab::TDevice& remote = ConnectWithReference();
    const QString source = std::exchange(Settings.SourceFolder, {});
    Open();
    EXPECT_FALSE(IsEnabled(*Page, "Scan Now") || IsEnabled(*Page, "Every hour"));
    SetChecked(*Page, "Auto Scan");
    Click(*Page, "Every hour");
    Desktop.WillChoose(source);
    Host.Click("Source Directory");
    EXPECT_TRUE(Settings.AutoScan && Settings.EveryHour && Settings.SourceFolder == source);

    Host.Advance(59min + 50s);
    EXPECT_EQ(remote.Count(Backup), 0u);
    remote.Faults.Ignored = {Backup};
    Host.Click("Scan Now");
    Click(*Page, "Every hour");
    Host.Advance(1min);
    EXPECT_THAT(Statuses(), ElementsAre("Timeout"));
    remote.Faults.Ignored = {};
    Host.Advance(10s);
    EXPECT_THAT(Statuses(), ElementsAre("The Same"));
}
