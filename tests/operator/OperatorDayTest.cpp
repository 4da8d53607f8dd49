// One operator's day with the release program beside the lab, worked from outside its process: through the
// accessibility bus, the mouse and the keyboard, as a person or a screen reader would. What the program did is read
// from the devices, from the files that it wrote and from what its window shows.
#include "harness/TransferKit.h"
#include "lab/SamplePlant.h"
#include "lab/WebServer.h"
#include "lab/WebSite.h"
#include "rig/Program.h"
#include "screen/ScreenOperator.h"

#include <gmock/gmock.h>

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <iostream>
#include <set>

using namespace std::chrono_literals;
using namespace TransferKit;

namespace
{

constexpr TAccessible::TState Selected = TAccessible::TState::Selected;

constexpr int DeviceCount = 6;
const Lab::TIp FirstNewIp = Lab::Ip(10, 20, 2, 1);

class OperatorDay : public testing::Test
{
protected:
    OperatorDay() : m_Web(Plant, Wire), Hands(Screen), Program(RELEASE_FOLDER)
    {
        for (int i = 0; i < DeviceCount; ++i)
            Devices.push_back(&Plant.Devices[size_t(i)]);
        // The sample's three press lines share a model, so that one upgrade takes them all.
        Presses = {Devices[3], Devices[4], Devices[5]};
    }

    void StartProgram()
    {
        Program.Start({}, Screen.Environment());
        if (!Program.AwaitWindow())
            throw std::runtime_error("The program showed no window. It wrote:\n" + Program.ErrorOutput().toStdString());
        Trevalon = Hands.Application("Trevalon");
        Window = Hands.Find(Trevalon, "frame", "Trevalon");
    }

    template <class F>
    auto WithPlant(F&& function)
    {
        return Wire.With(std::forward<F>(function));
    }

    // How the device tree names a device: its name in an isolate, so that nothing in it reorders the addresses.
    QString Label(const Lab::TDevice* device)
    {
        return WithPlant([&] {
            return QString::fromStdString("\u2068" + device->Name + "\u2069 (" + Lab::IpText(device->Ip) + ", " +
                                          Lab::MacText(device->Mac) + ')');
        });
    }

    QString Mac(const Lab::TDevice* device) { return QString::fromStdString(Lab::MacText(device->Mac)); }

    // A row of a tree.
    TAccessible Item(const QString& name, const TAccessible& within = {})
    {
        return Hands.Find(within.IsNull() ? Window : within, "tree item", name);
    }

    TAccessible Cell(const QString& name, const TAccessible& within) { return Hands.Find(within, "cell", name); }

    // A click on the first, and Ctrl and a click on each further one; returns once the view has taken them all, so
    // that what the window offers next is for these.
    void Select(const std::vector<TAccessible>& items)
    {
        for (size_t i = 0; i < items.size(); ++i)
            Hands.Click(items[i], i == 0 ? "" : "ctrl");
        Hands.Await(
            [&] { return std::ranges::all_of(items, [](const TAccessible& item) { return item.Has(Selected); }); },
            "the selection");
    }

    void Select(const std::vector<Lab::TDevice*>& devices)
    {
        std::vector<TAccessible> items;
        for (const Lab::TDevice* device : devices)
            items.push_back(Item(Label(device)));
        Select(items);
    }

    // A function from a tree, by a click on its item; returns a control of its page once that shows.
    TAccessible Open(const TAccessible& item, const QString& role, const QString& name)
    {
        Hands.Click(item);
        return Hands.Find(Window, role, name);
    }

    // The wizard's list of devices to choose from, by their MAC addresses; none means all.
    void ChooseInWizard(const std::vector<Lab::TDevice*>& devices = {})
    {
        Hands.Press(Window, "push button", "Next");
        const TAccessible available = Hands.Find(Window, "table", "Available devices");
        if (devices.empty())
            Hands.Press(Window, "push button", "Select All");
        else
        {
            std::vector<TAccessible> cells;
            for (const Lab::TDevice* device : devices)
                cells.push_back(Cell(Mac(device), available));
            Select(cells);
            Hands.Press(Window, "push button", "Select");
        }
        const TAccessible selected = Hands.Find(Window, "table", "Selected devices");
        for (const Lab::TDevice* device : devices.empty() ? Devices : devices)
            Cell(Mac(device), selected);
        Hands.Press(Window, "push button", "Next");
    }

    // The file dialog that a button opens: types the path and takes it.
    void PickFile(const QString& opener, const QString& title, const QString& field, const QString& path,
                  const QString& accept)
    {
        Hands.Press(Window, "push button", opener);
        const TAccessible dialog = Hands.Window(Trevalon, "dialog", title);
        const TAccessible name = Hands.Find(dialog, "text", field);
        Hands.Await([&] { return name.SetText(path) && name.Text() == path; }, "the path in the file dialog");
        Hands.Press(dialog, "push button", accept);
        Hands.AwaitGone(dialog, "the file dialog to close");
    }

    void FillLogin(const QString& title)
    {
        const TAccessible login = Hands.Window(Trevalon, "dialog", title);
        Hands.TypeInto(Hands.Find(login, "text", "Username"), Lab::FactoryUser);
        Hands.TypeSecretInto(Hands.Find(login, "text", "Password"), Lab::FactoryPassword);
        Hands.Press(login, "push button", "Login");
        Hands.AwaitGone(login, "the login to close");
    }

    bool Each(const std::vector<Lab::TDevice*>& devices, const std::function<bool(Lab::TDevice&)>& test)
    {
        return WithPlant(
            [&] { return std::ranges::all_of(devices, [&](Lab::TDevice* device) { return test(*device); }); });
    }

    struct TSamplePlant : Lab::TPlant
    {
        TSamplePlant() { Lab::AddSampleDevices(*this, DeviceCount); }
    } Plant;
    Lab::TWire Wire{Plant};
    std::vector<Lab::TDevice*> Devices;
    std::vector<Lab::TDevice*> Presses;

private:
    Lab::TWebServer m_Web;

protected:
    TVirtualScreen Screen;
    TScreenOperator Hands;
    TProgram Program;
    TAccessible Trevalon;
    TAccessible Window;
    QTemporaryDir Folder;
};

TEST_F(OperatorDay, FromDiscoveryToAStartWithTheSavedList)
{
    QElapsedTimer clock;
    clock.start();
    StartProgram();

    // Discover, and log in to every device.
    Hands.Press(Window, "push button", "Discovery");
    for (const Lab::TDevice* device : Devices)
        Item(Label(device));
    Hands.Press(Window, "push button", "Login all");
    FillLogin("Login");
    Hands.Answer(Trevalon, "Login Successfully", "OK");
    EXPECT_TRUE(Each(Devices, [](Lab::TDevice& device) { return device.LoggedIn; }));

    // Open a web page of the press lines and post its form to all three.
    Select(Presses);
    Hands.Click(Item("System Information", Hands.Find(Window, "tree", "All Functions")));
    const auto pageLoaded = [&] {
        return WithPlant([&] { return !Presses[0]->State<Lab::TWebSite>().Requests.empty(); });
    };
    Hands.Await(pageLoaded, "the web page", 30s);
    // The browser shows only once the page has loaded.
    const TAccessible page = Hands.Find(Window, "web document", "", 30s).Parent();
    // A click on the page's empty part gives the view the keyboard, and the first field is a Tab away; Return submits.
    const QRect area = page.Extents();
    Hands.ClickAt(area.bottomRight() - QPoint(20, 20));
    Hands.Await([&] { return page.Has(TAccessible::TState::Focused); }, "the web page focused");
    Hands.Keys("Tab");
    Hands.Type("Press shop");
    Hands.Keys("Return");
    Hands.Await(
        [&] {
            return Each(Presses, [](Lab::TDevice& device) {
                return device.State<Lab::TWebSite>().Forms["/main.htm"]["description"] == "Press shop";
            });
        },
        "the post on every press line", 30s);

    // Back up every device's configuration.
    Open(Item("Group Configuration Backup"), "label", "Group Configuration Backup Wizard");
    ChooseInWizard();
    PickFile("Open", "Save in ...", "Directory:", Folder.path(), "Choose");
    Hands.Press(Window, "push button", "Backup");
    Hands.Answer(Trevalon, "Backup Configuration finish.", "OK", 60s);
    const QString day = Folder.filePath(QDate::currentDate().toString("yyyyMMdd"));
    EXPECT_EQ(FilesIn(day).size(), DeviceCount);
    for (Lab::TDevice* device : Devices)
    {
        const QString ip = WithPlant([&] { return QString::fromStdString(Lab::IpText(device->Ip)); });
        const QStringList files = QDir(day).entryList({"*_" + ip + "_*"});
        ASSERT_EQ(files.size(), 1) << device->Name;
        EXPECT_EQ(ReadFile(day + '/' + files[0]), WithPlant([&] { return ConfigurationOf(*device); })) << device->Name;
    }

    // New addresses for the press lines, from the top of the list down.
    Open(Item("Group IP Setting"), "label", "Group IP Setting Wizard");
    ChooseInWizard(Presses);
    Hands.Click(Hands.Find(Window, "radio button", "IP Range:"));
    Hands.TypeInto(Hands.Find(Window, "text", "IP Begin"), "10.20.2.1");
    Hands.TypeInto(Hands.Find(Window, "text", "IP End"), "10.20.2.3");
    Hands.TypeInto(Hands.Find(Window, "text", "Netmask"), "255.255.0.0");
    Hands.TypeInto(Hands.Find(Window, "text", "Gateway"), "10.20.0.1");
    const TAccessible plan = Hands.Find(Window, "table", "Preview");
    Hands.Await([&] { return Hands.FindNow(plan, "cell", "10.20.2.3").has_value(); }, "the new addresses");
    Hands.Press(Window, "push button", "Apply");
    FillLogin("Login");
    Hands.Answer(Trevalon, "Group IP Setting finish.", "OK", 30s);
    const auto newIps = [&] {
        std::set<Lab::TIp> ips;
        WithPlant([&] {
            for (const Lab::TDevice* device : Presses)
                ips.insert(device->Ip);
        });
        return ips;
    };
    EXPECT_EQ(newIps(), (std::set{FirstNewIp, FirstNewIp + 1, FirstNewIp + 2}));
    for (const Lab::TDevice* device : Presses)
        Item(Label(device));

    // Upgrade the press lines, which share a model.
    const Lab::TBytes image = Pattern(9000, 7);
    const QString imagePath = WriteFile(Folder.filePath("image.bin"), image);
    Open(Item("Group Firmware Update"), "label", "Group Firmware Update Wizard");
    ChooseInWizard(Presses);
    PickFile("Open", "Open", "File name:", imagePath, "Open");
    Hands.Press(Window, "push button", "Upgrade");
    Hands.Answer(Trevalon, " FW upgraded!Please check the icon to see the status of each device.", "OK", 60s);
    EXPECT_TRUE(Each(Presses, [&](Lab::TDevice& device) { return FirmwareOf(device) == image; }));

    // Let the syslog page show what arrives, and watch the plant while a cable fails.
    Hands.Choose(Window, {"Settings", "System Config"});
    const TAccessible config = Hands.Window(Trevalon, "dialog", "System Config");
    const TAccessible syslogServer = Hands.Find(config, "check box", "Syslog Server");
    Hands.Click(syslogServer);
    Hands.Await([&] { return syslogServer.Has(TAccessible::TState::Checked); }, "the syslog server ticked");
    Hands.Press(config, "push button", "Apply");
    // While the box is up, it drops a click on the window.
    Hands.AwaitGone(config, "System Config to close");
    const TAccessible monitor = Open(Item("Status Monitor"), "table", "Monitored devices");
    Cell("Online", monitor);
    WithPlant([&] {
        Presses[1]->Ports[2].Alarm = true;
        Presses[1]->SetLink(3, false);
        Presses[1]->SendSyslog("Cooling pump 2 stopped", 3);
    });
    Cell("Online/port 3 fail/IP different", monitor);
    const TAccessible messages = Open(Item("Syslog Events"), "table", "Syslog messages");
    Hands.Await(
        [&] {
            for (const TAccessible& cell : Hands.All(messages, "cell"))
                if (cell.Name().contains("Cooling pump 2 stopped"))
                    return true;
            return false;
        },
        "the syslog message");

    // Save the changed devices to flash, with the button of that page: the syslog page has a Save button too.
    Select(Presses);
    const TAccessible save =
        Open(Item("Save To Flash", Hands.Find(Window, "tree", "All Functions")), "filler", "Save To Flash");
    Hands.Press(save, "push button", "Save");
    Hands.Await([&] { return Each(Presses, [](Lab::TDevice& device) { return !device.Unsaved && device.Saves > 0; }); },
                "the saves", 30s);

    // Keep the list for the next start, and close.
    Hands.Choose(Window, {"Settings", "Save Default Device"});
    Hands.Answer(Trevalon, "Do you want to open the default topology when you restart this application", "OK");
    Hands.Choose(Window, {"Task", "Exit"});
    EXPECT_EQ(Program.AwaitEnd(), 0);
    EXPECT_TRUE(QFile::exists(Program.File("DefaultDevice.xml")));
    const Lab::TBytes settingsFile = ReadFile(Program.File("Setting.ini"));
    const std::string settings(settingsFile.begin(), settingsFile.end());
    EXPECT_THAT(settings, testing::HasSubstr("startload=1"));
    EXPECT_THAT(settings, testing::HasSubstr("syslogserver=1"));

    // The next start lists the devices as they were left, with no discovery.
    constexpr uint16_t Find = 0;
    const size_t findsBefore = WithPlant([&] { return Devices[0]->Count(Find); });
    StartProgram();
    for (const Lab::TDevice* device : Devices)
        Item(Label(device));
    EXPECT_EQ(WithPlant([&] { return Devices[0]->Count(Find); }), findsBefore);
    Hands.Choose(Window, {"Task", "Exit"});
    EXPECT_EQ(Program.AwaitEnd(), 0);
    std::cerr << "The day took " << clock.elapsed() / 1000.0 << " s.\n";
}

} // namespace
