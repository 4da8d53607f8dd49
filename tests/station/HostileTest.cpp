// Devices that mean harm: by their texts, by their number, and by never coming to an end.
#include "harness/TransferKit.h"
#include "pages/system/banners/FactSheet.h"
#include "protocol/Dispatcher.h"
#include "protocol/sessions/Monitoring.h"
#include "protocol/sessions/Options.h"
#include "protocol/sessions/Probes.h"
#include "rig/StationTest.h"
#include "support/TestStation.h"
#include "tools/scan/ScanConfigFrame.h"
#include "tools/syslog/SyslogForm.h"
#include "ui/Text.h"

#include <QtWidgets>

using namespace std::chrono_literals;
using namespace Operator;
using testing::IsEmpty;
using testing::MatchesRegex;

namespace
{

constexpr char Markup[] = "<img src=x><b>bold</b>";

class HostileDevices : public TStationTest
{
protected:
    // Only a poll tells the station of a failed power supply.
    void ExpectPolled(Lab::TDevice& device)
    {
        const uint32_t faults = Wire().With([&] { return device.PowerFaults ^= 1; });
        Intp::Timers().Advance(5s);
        Await([&] { return Known(device).GetProperty<Intp::TPropertyIntpPing2>().PowerFaults == faults; }, "a poll");
    }

    // Find replies of made-up devices from `first` on, in waves that the station's capture holds whole, so that it
    // drops none. After each wave the first made-up device answers again from an address of its own: once the station
    // has taken that, it has taken the wave. That device must have been admitted.
    void AnnounceMadeUpDevices(uint32_t first, uint32_t count, uint32_t modelKey)
    {
        constexpr uint32_t Wave = 500;
        const Intp::TMacAddr marker(MadeUpMac(0));
        for (uint32_t number = first; number < first + count;)
        {
            for (const uint32_t end = std::min(first + count, number + Wave); number < end; ++number)
                AnnounceMadeUpDevice(number, modelKey);
            const Lab::TIp address = Lab::Ip(10, 20, 240, 0) + ++m_Waves;
            AnnounceMadeUpDevice(0, address, modelKey);
            Await(
                [&] {
                    const Intp::TDevice* device = Intp::GetDevice(marker);
                    return device && device->GetIp() == address;
                },
                "the station to take a wave of the flood");
        }
    }

    // Labels and tool tips are where Qt would take a text for HTML.
    void ExpectMarkupStaysText()
    {
        for (const QWidget* widget : Form().findChildren<QWidget*>())
        {
            EXPECT_FALSE(widget->toolTip().contains(Markup)) << widget->toolTip().toStdString();
            if (const auto* label = qobject_cast<const QLabel*>(widget); label && label->text().contains(Markup))
                EXPECT_EQ(label->textFormat(), Qt::PlainText);
            if (const auto* view = qobject_cast<const QAbstractItemView*>(widget); view && view->model())
                EXPECT_THAT(view->model()->match(view->model()->index(0, 0), Qt::ToolTipRole, Markup, 1,
                                                 Qt::MatchContains | Qt::MatchRecursive),
                            testing::IsEmpty());
        }
    }

private:
    uint32_t m_Waves = 0;
};

// What the station tells of the devices that the full registry turned away, in its words for one and for more.
QString RefusalNotice(size_t refused)
{
    return "Trevalon lists at most 10000 devices, so " +
           (refused == 1 ? QString("1 device that answered was not listed")
                         : QString("%1 devices that answered were not listed").arg(refused)) +
           ".";
}

void SendPagesForEver(Lab::TDevice& device)
{
    for (int page = 0; page < 10; ++page)
        device.Send(Intp::TPropertyMonitorMac::Command, Lab::Ok, Lab::TWriter().Zeros(4 + 128 * 8).Data);
    device.Plant.After(10ms, [&device] { SendPagesForEver(device); });
}

} // namespace

TEST_F(HostileDevices, TheirTextsShowAsTheyAreAndSteerNoPathOrUrl)
{
    const std::string texts[] = {Markup,
                                 "../../escaped",
                                 "%s%n%2%3 {0} $(id)",
                                 "a\r\nb\x01\x1B[2J\xFF",
                                 std::string(256, 'W'),
                                 "\u202ECore A uninterrupted RLO"};
    // An access point's front panel shows more of its texts than a switch's.
    for (const Lab::TModel& model : {Lab::ModelOfFamily(0), Lab::SampleModel("TA-620")})
        for (const std::string& text : texts)
        {
            Lab::TDevice& device = Add(text, model);
            device.Description = device.Location = device.Contact = device.ObjectId = device.CpuLoad = text;
            device.Wlans[0].Ssid = device.Wlans[0].ConnectionInfo = text;
        }
    WriteFile("Setting.ini", "autologout=0\n");
    Start();
    Discover();
    LoginAll();
    Wire().With([&] { Plant.Devices[0].SendSyslog(Markup); });
    Skip(15s);

    for (const Lab::TDevice& device : Plant.Devices)
    {
        const QString address = Ui::IpText(device.Ip);
        const QString name =
            Ui::FromDevice(device.Name).replace("\r\n", "\u21B5").replace('\x01', ' ').replace('\x1B', ' ');
        EXPECT_EQ(NodeOf(device).data().toString(),
                  Ui::Isolated(name) + " (" + address + ", " + Ui::MacText(device.Mac) + ")");
        Select(device);
        Skip(2s);
        ExpectMarkupStaysText();
        Trigger("Open Web");
        EXPECT_EQ(Desktop.Urls.last(), "http://" + address);
    }

    const QTemporaryDir outer;
    const QString folder = outer.filePath("a/b");
    QDir().mkpath(folder);
    for (size_t i = 0; i < std::size(texts); ++i)
        Select(Plant.Devices[i], i == 0 ? Qt::NoModifier : Qt::ControlModifier);
    ClickRow(Find<QAbstractItemView>(Form(), "All Functions"), "Backup");
    Settle();
    Desktop.WillChoose(folder);
    Click(Form(), "Save ...");
    Find<QPushButton>(Form(), "Backup").click();
    Await([&] { return TransferKit::FilesIn(folder).size() == std::ssize(texts); }, "the backups");
    Settle();
    for (QDirIterator file(outer.path(), QDir::Files, QDirIterator::Subdirectories); file.hasNext();)
        EXPECT_THAT(file.next().mid(folder.size()).toStdString(), MatchesRegex("/TS-1008_[v0-9._]+bin"));
    ExpectMarkupStaysText();
    Screenshot(Form(), "hostile-texts");

    Trigger("Group IP Wizard");
    for (const char* button : {"Next", "Select All", "Next"})
        Find<QPushButton>(Form(), button).click();
    ExpectMarkupStaysText();
}

TEST_F(HostileDevices, AnOverrideInTheirTextsIsClosedWhereverTheStationShowsThem)
{
    const std::string reversing = "\u202ECore A uninterrupted RLO";
    Lab::TDevice& point = Add(reversing, Lab::SampleModel("TA-620"));
    point.Wlans[0].Ssid = point.Wlans[0].ConnectionInfo = point.CpuLoad = reversing;
    const QTemporaryDir references;
    WriteFile("Setting.ini", "autologout=0\nsyslogserver=1\nscansource=" + references.path().toStdString() + "\n");
    Start();
    Discover();
    LoginAll();
    Wire().With([&] { point.SendSyslog(reversing); });
    Select(point);
    Skip(15s);
    Screenshot(Form(), "hostile-override");

    const std::pair<const char*, std::function<QStringList()>> places[] = {
        {"tree", [&] { return QStringList{NodeOf(point).data().toString()}; }},
        {"front panel", [&] { return Find<Banners::TFactSheet>(Form()).Lines(); }},
        {"syslog page",
         [&] {
             Form().SelectPage("Syslog Events");
             return ColumnTexts(Find<QAbstractItemView>(Form(), "Syslog messages"), 8);
         }},
        {"device's log",
         [&] {
             DoubleClickRow(Find<QAbstractItemView>(Form(), "Syslog messages"), 0);
             return ColumnTexts(Find<QAbstractItemView>(Find<TSyslogForm>(Form()), "Messages"), 6);
         }},
        {"scan list",
         [&] {
             Form().SelectPage("Scan Devices Configuration");
             return ColumnTexts(Find<QAbstractItemView>(Find<TScanConfigFrame>(Form())), 1);
         }},
    };
    // Unclosed, the override would also turn round whatever the station shows after it on the same line.
    static constexpr QChar RightToLeftOverride(u'\u202E'), PopIsolate(u'\u2069');
    const auto isClosed = [](const QString& line) {
        return line.lastIndexOf(PopIsolate) > line.lastIndexOf(RightToLeftOverride);
    };
    for (const auto& [place, texts] : places)
    {
        QStringList shown = texts();
        shown.removeIf([](const QString& line) { return !line.contains(RightToLeftOverride); });
        EXPECT_FALSE(shown.isEmpty()) << place;
        EXPECT_THAT(shown, testing::Each(testing::Truly(isClosed))) << place;
    }
}

// The tree's caption says which device a row means by its own address, which a name must not push out or imitate.
TEST_F(HostileDevices, NoNameHidesTheAddressOfItsOwnCaption)
{
    const Lab::TDevice& real = Add("Press line 1");
    const QString realTail = " (" + Ui::IpText(real.Ip) + ", " + Ui::MacText(real.Mac) + ")";
    const Lab::TDevice& spoof = Add("Press line 1" + realTail.toStdString() + "\n");
    const Lab::TDevice& wide = Add(std::string(255, 'W'));
    const Lab::TDevice& reversed = Add("\u202ERLO line 2");
    Start();
    Discover();

    Ui::TTreeView& tree = Tree();
    const std::vector<TPaintedText> painted = PaintedTexts(*tree.viewport());
    for (const Lab::TDevice* device : {&real, &spoof, &wide, &reversed})
    {
        const QString tail = " (" + Ui::IpText(device->Ip) + ", " + Ui::MacText(device->Mac) + ")";
        // What a screen reader hears keeps the caption's form; only the painting cuts the name.
        EXPECT_EQ(NodeOf(*device).data().toString(), Ui::Isolated(Ui::OneLine(Ui::FromDevice(device->Name))) + tail);
        const QRect row = tree.visualRect(NodeOf(*device));
        EXPECT_THAT(PaintedTextWithin(painted, row).toStdString(), testing::EndsWith(tail.toStdString()));
        for (const TPaintedText& text : painted)
            if (row.contains(text.Place.center().toPoint()))
                EXPECT_LE(text.Place.right(), tree.viewport()->width()) << text.Text.toStdString();
    }
    EXPECT_THAT(PaintedTextWithin(painted, tree.visualRect(NodeOf(wide))).toStdString(), testing::HasSubstr("W\u2026"));

    const QRect row = tree.visualRect(NodeOf(wide));
    QHelpEvent hover(QEvent::ToolTip, row.center(), tree.viewport()->mapToGlobal(row.center()));
    QApplication::sendEvent(tree.viewport(), &hover);
    Await([] { return ShownToolTip(); }, "the tool tip");
    EXPECT_TRUE(tree.screen()->geometry().contains(ShownToolTip()->frameGeometry()));
    QToolTip::hideText();

    QTest::keyClicks(&tree, "rlo");
    EXPECT_EQ(tree.Focused(), NodeOf(reversed));
}

// A tool tip that wraps a long name keeps the station's "(IP, MAC)" after it on one line. Of names a character apart,
// one brings the break between the two, whatever the font.
TEST_F(HostileDevices, ALongNameLeavesTheAddressAndMacOfItsToolTipOnOneLine)
{
    std::vector<const Lab::TDevice*> devices;
    for (size_t length = 176; length <= 255; ++length)
        devices.push_back(&Add(std::string(length, 'W')));
    Start();
    Discover();
    for (const Lab::TDevice* device : devices)
    {
        QTextDocument tip;
        tip.setHtml(NodeOf(*device).data(Qt::ToolTipRole).toString());
        const QString pair = "(" + Ui::IpText(device->Ip) + ", " + Ui::MacText(device->Mac) + ")";
        EXPECT_THAT(tip.toPlainText().toStdString(), testing::EndsWith(pair.toStdString())) << device->Name.size();
    }
}

TEST_F(HostileDevices, AFloodOfMadeUpAddressesIsBoundedAndRealDevicesAreStillPolled)
{
    Lab::TDevice& real = Add("real");
    Add("nameless").Faults.Ignored = {TransferKit::GetSys}; // keeps the station asking for names
    Plant.KeepsRecords = false;
    Start();
    Trigger("Discovery");
    Await([&] { return NodeOf(real).data().toString().startsWith(WithIsolates("{real}")); }, "the real device");

    // The station counts the devices that it refuses for a second of its clock, which stands while the flood comes
    // in, so that the count takes in the whole flood however slowly the station takes it.
    HoldClock();
    constexpr uint32_t Flood = 100'000;
    AnnounceMadeUpDevices(0, Flood, real.ModelKey);
    EXPECT_EQ(Intp::RegisteredDeviceCount(), Intp::MaxDevices);
    // None was lost on the way, so each made-up device that the registry does not hold was refused.
    uint32_t refused = 0;
    for (uint32_t number = 0; number < Flood; ++number)
        refused += Intp::GetDevice(Intp::TMacAddr(MadeUpMac(number))) == nullptr;
    RunClock();
    Await([&] { return !Desktop.Texts().isEmpty(); }, "the notice");
    // Told once: those refused after the count are not told again.
    AnnounceMadeUpDevices(Flood, 1000, real.ModelKey);
    for (int poll = 0; poll < 3; ++poll)
        ExpectPolled(real);
    EXPECT_EQ(Form().GetAllDevices().size(), Intp::MaxDevices);
    EXPECT_THAT(Desktop.TakeTexts(), testing::ElementsAre(RefusalNotice(refused)));

    Select(real);
    EXPECT_EQ(Form().GetCurrentDevice(), &Known(real));
    Trigger("Discovery");
    Await([&] { return NodeOf(real).data().toString().startsWith(WithIsolates("{real}")); }, "the real device again");
    EXPECT_THAT(Desktop.Texts(), IsEmpty());
}

TEST_F(HostileDevices, UnaskedRepliesFromMadeUpAddressesKeepNoRealDeviceOut)
{
    for (int number = 0; number < 5; ++number)
        Add("real");
    WriteFile("Setting.ini", "ClearDiscoveryList=1\r\n");
    Plant.KeepsRecords = false;
    Start();
    for (uint32_t number = 0; number < 2 * Intp::MaxDevices; ++number)
    {
        AnnounceMadeUpDevice(number, 0, Intp::TSessionIntpPing2::Command);
        if (number % 500 == 0)
            QCoreApplication::processEvents();
    }
    Await([] { return Intp::RegisteredDeviceCount() >= Intp::MaxDevices; }, "the flood");

    Discover();
    EXPECT_EQ(Intp::RegisteredDeviceCount(), Intp::MaxDevices);
    EXPECT_THAT(Desktop.Texts(), IsEmpty());
}

// Of a known model, but from addresses that the discovery filter leaves out, so that they are never listed.
TEST_F(HostileDevices, FindRepliesThatTheFilterLeavesOutKeepNoRealDeviceOut)
{
    std::vector<Lab::TDevice*> real;
    for (int number = 0; number < 5; ++number)
        real.push_back(&Add("real", Lab::ModelOfFamily(0), {.Adapter = 1}));
    Lab::TDevice& mover = Add("mover", Lab::ModelOfFamily(0), {.Adapter = 1});
    for (Lab::TDevice* device : real)
        device->Faults.Silent = true;
    mover.Faults.Silent = true;
    WriteFile("Setting.ini", "ClearDiscoveryList=1\r\n");
    Plant.KeepsRecords = false;
    Start();
    Trigger("Discovery Filter", [&](QWidget& dialog) {
        Choose(dialog, "位址", "10.21.0.10/255.255.0.0");
        Click(dialog, "確認");
    });

    // Heard first from outside the filter's range, the mover is not listed; once it answers from inside, it is, and
    // then holds its place like any listed device, though the status monitor never saw it answer a Find.
    const Intp::TMacAddr moverMac(mover.Mac);
    Wire().Inject(
        Lab::BuildFrame({.From = {mover.Mac, Lab::Ip(10, 20, 250, 1), Lab::DevicePort},
                         .To = {Wire().Adapter().Mac, Lab::StationIp(), Lab::DevicePort},
                         .Payload = Lab::TWriter().Zeros(4).U16(8).Mac(mover.Mac).U32(mover.ModelKey).Zeros(4).Data}));
    Await([&] { return Intp::GetDevice(moverMac) != nullptr; }, "the mover from outside");
    EXPECT_EQ(Form().GetAllDevices().size(), 0u);
    Wire().With([&] {
        mover.Faults.Silent = false;
        mover.Send(Intp::TSessionIntpPing2::Command, Lab::Ok, Lab::TWriter().Zeros(8).Data);
    });
    AwaitDevices(1);
    HoldClock(); // so that no follow-up read makes it wait behind the flood

    const uint32_t flood = 2 * Intp::MaxDevices;
    for (uint32_t number = 0; number < flood; ++number)
    {
        AnnounceMadeUpDevice(number, mover.ModelKey);
        if (number % 500 == 0)
            QCoreApplication::processEvents();
    }
    const Intp::TMacAddr last({2, 0x66, 0, uint8_t((flood - 1) >> 16), uint8_t((flood - 1) >> 8), uint8_t(flood - 1)});
    Await([&] { return Intp::GetDevice(last) != nullptr; }, "the flood");
    EXPECT_EQ(Intp::RegisteredDeviceCount(), Intp::MaxDevices);
    EXPECT_TRUE(Intp::GetDevice(moverMac));
    EXPECT_EQ(Form().GetAllDevices().size(), 1u);

    Wire().With([&] {
        for (Lab::TDevice* device : real)
            device->Faults.Silent = false;
    });
    Discover(6);
    EXPECT_EQ(Intp::RegisteredDeviceCount(), Intp::MaxDevices);
    EXPECT_THAT(Desktop.Texts(), IsEmpty());
}

TEST_F(HostileDevices, APlantLargerThanALongBacklogIsNotTakenForAFlood)
{
    Lab::TDevice* last = nullptr;
    for (int number = 0; number < 3000; ++number)
        last = &Add("switch");
    Start();
    HoldClock();
    Trigger("Discovery");
    const auto isAsked = [&] { return Wire().With([&] { return last->Count(TransferKit::GetSys) > 0; }); };
    Await(isAsked, "the last device's first request");
}

// The rule against floods holds back the station's own requests to a device that has not answered yet, but what the
// operator asks for, as "Login all" while the discovery's reads still go out, waits its turn.
TEST_F(HostileDevices, BehindALongBacklogTheOperatorsLoginWaitsWhereTheStationsOwnReadGivesWay)
{
    constexpr size_t Devices = 4000;
    Lab::TDevice* last = nullptr;
    for (size_t number = 0; number < Devices; ++number)
        last = &Add("switch");
    Start();
    HoldClock();
    Trigger("Discovery");
    Await(
        [&] {
            const Intp::TDevice* known = Intp::GetDevice(Intp::TMacAddr(last->Mac));
            return known && known->OwesFirstAnswer() && Form().GetAllDevices().size() == Devices;
        },
        "every device listed, the last one not yet answering");

    // A long backlog stands before the station's own read however fast this machine has sent the discovery's reads:
    // the operator's are never held back.
    {
        const Intp::TAskedBy asker(Intp::TAsker::Operator);
        for (const Lab::TDevice& device : Plant.Devices)
            if (&device != last)
                Intp::StartSession<Intp::TSessionLldpGet>(Known(device), nullptr);
    }
    const Intp::TSessionId own = Intp::StartSession<Intp::TSessionLldpGet>(Known(*last), nullptr);
    Trigger("Login all", [](QWidget& dialog) {
        Type(dialog, "Username", Lab::FactoryUser);
        Type(dialog, "Password", Lab::FactoryPassword);
        Find<QPushButton>(dialog, "Login").click();
    });
    constexpr uint16_t LoginCommand = 2;
    Await([&] { return Count(*last, LoginCommand) > 0; }, "the last device's login");
    // Requests leave in order, so the read would have come before the login.
    EXPECT_EQ(Count(*last, TransferKit::LldpGet), 0u);
    EXPECT_TRUE(own);
    Intp::EndSession(own);
}

TEST_F(HostileDevices, ATableWithoutEndIsGivenUpAndOthersAreStillPolled)
{
    Lab::TDevice &endless = Add("endless"), &other = Add("other");
    endless.Faults.Handlers[Intp::TPropertyMonitorMac::Command] = [](Lab::TCall& call) {
        SendPagesForEver(call.Device);
    };
    Start();
    Discover();
    Skip(10s); // until the polls have begun

    TRecordingOwner reader;
    Intp::StartSession<Intp::TSessionMonitorMacGet>(Known(endless), &reader);
    Await([&] { return !reader.Results.empty(); }, "the end of the read");
    EXPECT_EQ(reader.Results.back().Status, Intp::stBadReply);
    EXPECT_TRUE(Known(endless).GetProperty<Intp::TPropertyMonitorMac>().Entries.empty());
    ExpectPolled(other);
}
