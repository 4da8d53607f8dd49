// Giving several devices a password, addresses or ring ports, through the real window and over the wire.
#include "app/ModuleFrame.h"
#include "lab/commands/Rings.h"
#include "rig/StationTest.h"
#include "ui/Table.h"

#include <QTimer>

using namespace std::chrono_literals;
using namespace Operator;
using testing::Each;
using testing::ElementsAre;
using Ui::TPicture;

namespace
{

constexpr uint16_t SringSet = 0x301;

class GroupSettings : public TStationTest
{
protected:
    Ui::TTable& Table(const QString& name) { return Find<Ui::TTable>(Form(), name); }

    std::vector<TPicture> Pictures(const QString& name)
    {
        std::vector<TPicture> pictures;
        for (int row = 0; row < Table(name).RowCount(); ++row)
            pictures.push_back(Table(name).Cell(row, 0).Picture);
        return pictures;
    }

    void Press(const QString& button)
    {
        Find<QPushButton>(Form(), button).click();
        Settle();
    }

    // It does not settle: a device that confirms from its old address is read back there, in vain.
    void RunIpRound(const QString& button)
    {
        Find<QPushButton>(Form(), button).click();
        Await([&] { return IsEnabled(Form(), "First"); }, "the end of the round");
        EXPECT_THAT(Pictures("Preview"), Each(TPicture::Done));
        EXPECT_EQ(Desktop.TakeTexts().count("Group IP Setting finish."), 1);
    }

    void OpenDevicePage(const QString& name)
    {
        ClickRow(Find<Ui::TTreeView>(Find<TModuleFrame>(Form())), name);
        Settle();
    }

    void LogInOnWebMode(const QString& password)
    {
        OpenDevicePage("Web Mode");
        QWidget& host = Find<TModuleFrame>(Form());
        Type(host, "User Name", Lab::FactoryUser);
        Type(host, "Password", password);
        Press("Login");
    }
};

TEST_F(GroupSettings, ANewAdminPasswordLogsTheDevicesOutAndReplacesTheOldOne)
{
    const std::array devices{&Add("first"), &Add("second"), &Add("third")};
    devices[2]->Password = "another";
    Start();
    Discover();
    Select(*devices[0]);
    Select(*devices[1], Qt::ControlModifier);
    Select(*devices[2], Qt::ControlModifier);
    LogInOnWebMode(Lab::FactoryPassword);
    EXPECT_THAT(Pictures("Devices"), ElementsAre(TPicture::Accept, TPicture::Accept, TPicture::Cancel));

    OpenDevicePage("Admin Password");
    Type(Form(), "New Username", Lab::FactoryUser);
    Type(Form(), "New Password", "fresh");
    Type(Form(), "Confirm Password", "fresh");
    Screenshot(Form(), "admin-password");
    Press("Apply");
    for (const Lab::TDevice* device : devices)
        EXPECT_FALSE(Known(*device).IsLogin());

    LogInOnWebMode(Lab::FactoryPassword);
    EXPECT_THAT(Pictures("Devices"), Each(TPicture::Cancel));
    LogInOnWebMode("fresh");
    EXPECT_THAT(Pictures("Devices"), ElementsAre(TPicture::Accept, TPicture::Accept, TPicture::Cancel));
}

TEST_F(GroupSettings, DevicesThatShareAnAddressTakeThoseOfThePreviewAndSaveThem)
{
    const Lab::TPlace shared{.Ip = Lab::FactoryIp};
    const std::array devices{&Add("first", Lab::ModelOfFamily(0), shared),
                             &Add("second", Lab::ModelOfFamily(0), shared),
                             &Add("third", Lab::ModelOfFamily(2), shared)};
    Start();
    Discover();
    LoginAll();
    HoldClock();
    Trigger("Group IP Wizard");
    for (const char* button : {"Next", "Select All", "Next"})
        Press(button);
    Click(Form(), "IP Range");
    Type(Form(), "IP Begin", "10.20.2.1");
    Type(Form(), "IP End", "10.20.2.3");
    Type(Form(), "Netmask", "255.255.0.0");
    ClickRow(Table("Preview"), 0);
    Press("Move Bottom");
    const std::vector<QStringList> planned = Rows(Table("Preview"));

    Desktop.TakeTexts();
    QTimer::singleShot(0, &Form(), [] {
        QWidget& dialog = *QApplication::activeModalWidget();
        Type(dialog, "Username", Lab::FactoryUser);
        Type(dialog, "Password", Lab::FactoryPassword);
        Find<QPushButton>(dialog, "Login").click();
    });
    RunIpRound("Apply");
    Screenshot(Form(), "group-ip");
    EXPECT_EQ(ColumnTexts(Table("Preview"), 2), ColumnTexts(Table("Preview"), 3));

    RunIpRound("Save");
    for (const Lab::TDevice* device : devices)
    {
        const auto row = Table("Preview").Find(device->Mac).value();
        EXPECT_EQ(Lab::IpText(Wire().With([&] { return device->Ip; })), planned.at(row).at(3).toStdString());
        EXPECT_EQ(Wire().With([&] { return device->Saves; }), 1);
    }
}

TEST_F(GroupSettings, TheRingWizardRefusesRstpAndGivesUpOnASilentDevice)
{
    const std::array members{&Add("a"), &Add("b")};
    Add("c").Faults.Ignored = {SringSet};
    Lab::TDevice& spanningTree = Add("d");
    spanningTree.State<Lab::TRedundancy>().Running = Lab::TFunction::Rstp;
    Start();
    Discover();
    LoginAll();
    HoldClock();
    Skip(1s);
    Desktop.TakeTexts();
    Desktop.LeaveNoticesOpen = true;

    Trigger("Group Kavrin Wizard");
    Screenshot(Form(), "group-ring-0");
    Press("Next");
    Press("Select All");
    Screenshot(Form(), "group-ring-1");
    EXPECT_THAT(
        Desktop.TakeTexts(),
        ElementsAre("Another redundancy function is running in the device. Only one could be run at the same time."));
    Press("Next");
    Choose(Form(), "Coupling Port", "PORT.03");
    Click(Form(), "Apply");
    Await([&] { return std::ranges::count(Pictures("Preview"), TPicture::Done) == 2; }, "two answers");
    EXPECT_THAT(Desktop.Texts(), ElementsAre("Set Done"));

    Intp::Timers().Advance(4999ms);
    EXPECT_FALSE(IsEnabled(Form(), "Apply"));
    Intp::Timers().Advance(1ms);
    Screenshot(Form(), "group-ring-2");
    EXPECT_THAT(Pictures("Preview"), ElementsAre(TPicture::Failed, TPicture::Done, TPicture::Done));
    EXPECT_TRUE(IsEnabled(Form(), "Apply"));
    for (const Lab::TDevice* member : members)
        EXPECT_EQ(Wire().With([&] { return member->RequestsOf(SringSet).at(0).Payload; }),
                  (Lab::TBytes{1, 1, 0, 1, 1, 0, 2, 0, 0}));
    EXPECT_EQ(Count(spanningTree, SringSet), 0u);
}

} // namespace
