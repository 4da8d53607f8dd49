#include "pages/redundancy_security/SnmpPages.h"

#include "harness/EveryPage.h"
#include "lab/commands/Snmp.h"
#include "pages/redundancy_security/SnmpV3Pages.h"

#include <QApplication>
#include <QFocusEvent>

using namespace Operator;
using testing::ElementsAre;
using testing::IsEmpty;

namespace
{

QAbstractItemView& List(QWidget& page)
{
    return Find<Ui::TTable>(page);
}

Lab::TSnmpState& Agent(Lab::TDevice& remote)
{
    return remote.State<Lab::TSnmpState>();
}

void TypeAll(QWidget& page, std::initializer_list<std::pair<const char*, const char*>> texts)
{
    for (const auto& [field, text] : texts)
        Type(page, field, text);
}

const TPageCase Cases[] = {
    {.Class = "TModuleSnmp",
     .Create = MakePage<TModuleSnmp>,
     .ExpectShown = [](QWidget& page) { EXPECT_EQ(TextOf(page, "Agent Version"), "SNMP V1/V2c"); },
     .Change =
         [](QWidget& page) {
             Choose(page, "Agent Version", "SNMP V3");
             Click(page, "Apply");
         },
     .ExpectChanged =
         [](QWidget& page, Lab::TDevice& remote) {
             EXPECT_THAT(Agent(remote).Version, ElementsAre(1));
             EXPECT_EQ(TextOf(page, "Agent Version"), "SNMP V3");
         }},
    {.Class = "TModuleSnmpCommunity",
     .Create = MakePage<TModuleSnmpCommunity>,
     .ExpectShown =
         [](QWidget& page) { EXPECT_EQ(RowTexts(List(page)).at(1), WithIsolates("1|{private}|Read And Write")); },
     .Change =
         [](QWidget& page) {
             ClickHeader(List(page), "Privilege");
             ClickRow(List(page), 2);
             Type(page, "Community", QString(33, 'c'));
             Click(page, "Apply");
         },
     .ExpectChanged =
         [](QWidget& page, Lab::TDevice& remote) {
             EXPECT_EQ(Agent(remote).Communities[2].Name, std::string(32, 'c'));
             EXPECT_EQ(RowTexts(List(page)).at(0), WithIsolates("0|{public}|Read And Write"));
         }},
    {.Class = "TModuleSnmpTrap",
     .Create = MakePage<TModuleSnmpTrap>,
     .ExpectShown =
         [](QWidget& page) { EXPECT_EQ(RowTexts(List(page)).at(0), WithIsolates("1|10.20.0.10|{plant}|V2c")); },
     .Change =
         [](QWidget& page) {
             ClickRow(List(page), 0);
             EXPECT_FALSE(IsEnabled(page, "Add"));
             Click(page, "Delete");
             Type(page, "Server IP", "127.0.0.1");
             EXPECT_FALSE(IsEnabled(page, "Add") || IsEnabled(page, "Delete"));
             Type(page, "Server IP", "9.1");
             Click(page, "Add");
         },
     .ExpectChanged =
         [](QWidget& page, Lab::TDevice&) {
             EXPECT_THAT(RowTexts(List(page)),
                         ElementsAre(WithIsolates("1|10.20.0.12|{legacy}|V1"), WithIsolates("2|9.0.0.1|{plant}|V2c")));
             EXPECT_EQ(TextOf(page, "Server IP"), "0.0.0.0");
         }},
    {.Class = "TModuleSnmpContext",
     .Create = MakePage<TModuleSnmpContext>,
     .ExpectShown = [](QWidget& page) { EXPECT_EQ(TextOf(page, "Context Name"), "plant"); },
     .Change =
         [](QWidget& page) {
             Type(page, "Context Name", QString(40, 'x'));
             Click(page, "Apply");
         },
     .ExpectChanged = [](QWidget&, Lab::TDevice& remote) { EXPECT_EQ(Agent(remote).Context, std::string(32, 'x')); }},
    {.Class = "TModuleSnmpUser",
     .Create = MakePage<TModuleSnmpUser>,
     .Prepare = [](Lab::TDevice& remote) { Agent(remote).Users[0].Name.clear(); },
     .ExpectShown =
         [](QWidget& page) {
             EXPECT_THAT(RowTexts(List(page)), ElementsAre(WithIsolates("1|{viewer}|Enabled|Disabled")));
         },
     .Change =
         [](QWidget& page) {
             TypeAll(page, {{"User Name", "Viewer"}, {"Auth Password", "one"}, {"Privacy Password", "two"}});
             Click(page, "Add");
         },
     .ExpectChanged =
         [](QWidget& page, Lab::TDevice& remote) {
             EXPECT_EQ(Agent(remote).Users.back(), (Lab::TSnmpUser{"Viewer", "one", "two"}));
             EXPECT_EQ(RowTexts(List(page)).at(1), WithIsolates("2|{Viewer}|Enabled|Enabled"));
         }},
    {.Class = "TModuleSnmpGroup",
     .Create = MakePage<TModuleSnmpGroup>,
     .ExpectShown = [](QWidget& page) { EXPECT_EQ(RowTexts(List(page)).at(0), WithIsolates("1|{engineer}|{admins}")); },
     .Change =
         [](QWidget& page) {
             ClickRow(List(page), 0);
             Click(page, "Delete");
             Type(page, "Security Name", "shift");
             Click(page, "Add");
         },
     .ExpectChanged =
         [](QWidget& page, Lab::TDevice&) {
             EXPECT_THAT(RowTexts(List(page)),
                         ElementsAre(WithIsolates("1|{viewer}|{readers}"), WithIsolates("2|{shift}|{admins}")));
         }},
    {.Class = "TModuleSnmpAccess",
     .Create = MakePage<TModuleSnmpAccess>,
     .ExpectShown =
         [](QWidget& page) {
             EXPECT_EQ(RowTexts(List(page)).at(1),
                       WithIsolates("2|{pl}|{readers}|AuthNoPriv|Prefix|{system}|{none}|{system}"));
         },
     .Change =
         [](QWidget& page) {
             ClickRow(List(page), 1);
             Click(page, "Delete");
             TypeAll(page, {{"Context Prefix", "hall"}, {"Notify View Name", "all"}});
             Click(page, "AuthPriv");
             Click(page, "Add");
         },
     .ExpectChanged =
         [](QWidget& page, Lab::TDevice& remote) {
             EXPECT_EQ(Agent(remote).Rights.back().Level, 3u);
             EXPECT_EQ(RowTexts(List(page)).at(1),
                       WithIsolates("2|{hall}|{readers}|AuthPriv|Prefix|{system}|{none}|{all}"));
         }},
    {.Class = "TModuleSnmpMibview",
     .Create = MakePage<TModuleSnmpMibview>,
     .ExpectShown =
         [](QWidget& page) { EXPECT_EQ(RowTexts(List(page)).at(2), WithIsolates("3|{none}|{1.3}|Excluded")); },
     .Change =
         [](QWidget& page) {
             ClickRow(List(page), 2);
             Click(page, "Delete");
             TypeAll(page, {{"View Name", "ports"}, {"SubOid-Tree", "1.3.6.1.2.1.2"}});
             Click(page, "Included");
             Click(page, "Add");
         },
     .ExpectChanged =
         [](QWidget& page, Lab::TDevice&) {
             EXPECT_EQ(RowTexts(List(page)).at(2), WithIsolates("3|{ports}|{1.3.6.1.2.1.2}|Included"));
         }},
};

class SnmpPages : public TPageTest
{
protected:
    void ExpectRefused(const QString& button, const QString& message)
    {
        Host.TakeCommands();
        Host.Click(button);
        // A plain box, as for the ring and spanning-tree checks.
        for (const Ui::TMessage& shown : Desktop.Messages)
            EXPECT_EQ(shown.Kind, Ui::TMessage::TKind::Information);
        EXPECT_THAT(Desktop.TakeTexts(), ElementsAre(message));
        EXPECT_THAT(Host.TakeCommands(), IsEmpty());
    }
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Snmp, EveryPage, testing::ValuesIn(Cases), EveryPage::NameOf);

TEST_F(SnmpPages, AllVersionsAtOnceAreOfferedAndSentOnlyToTheSecondGeneration)
{
    auto [newer, newerRemote] = Host.ConnectSelected({.Type = 0x10});
    auto [older, olderRemote] = Host.ConnectSelected();
    QWidget& page = Host.Open<TModuleSnmp>();
    Choose(page, "Agent Version", "SNMP V1/V2C/V3");
    Host.Apply();
    EXPECT_THAT(Agent(newerRemote).Version, ElementsAre(2));
    EXPECT_THAT(Agent(olderRemote).Version, ElementsAre(0));

    Host.Select({&older, &newer});
    Host.Settle();
    EXPECT_THAT(ItemsOf(page, "Agent Version"), ElementsAre("SNMP V1/V2c", "SNMP V3"));
}

// The order in which an operator sets up a version 3 agent: each page finds what the one before has added.
TEST_F(SnmpPages, AVersionThreeAgentIsSetUpFromVersionToAccess)
{
    auto [device, remote] = Host.ConnectSelected();
    Lab::TSnmpState& agent = Agent(remote);

    Choose(Host.Open<TModuleSnmp>(), "Agent Version", "SNMP V3");
    Host.Apply();
    EXPECT_THAT(agent.Version, ElementsAre(1));

    QWidget& users = Host.Open<TModuleSnmpUser>();
    TypeAll(users, {{"User Name", "operator"}, {"Auth Password", "op-auth"}, {"Privacy Password", "op-privacy"}});
    Host.Click("Add");
    EXPECT_EQ(agent.Users.back(), (Lab::TSnmpUser{"operator", "op-auth", "op-privacy"}));
    EXPECT_EQ(RowTexts(List(users)).back(), WithIsolates("3|{operator}|Enabled|Enabled"));

    QWidget& groups = Host.Open<TModuleSnmpGroup>();
    TypeAll(groups, {{"Security Name", "operator"}, {"Group Name", "operators"}});
    Host.Click("Add");
    EXPECT_EQ(agent.Groups.back().SecurityName, "operator");
    EXPECT_EQ(agent.Groups.back().Name, "operators");
    EXPECT_EQ(RowTexts(List(groups)).back(), WithIsolates("3|{operator}|{operators}"));

    QWidget& views = Host.Open<TModuleSnmpMibview>();
    TypeAll(views, {{"View Name", "plant"}, {"SubOid-Tree", "1.3.6.1.4.1"}});
    Click(views, "Included");
    Host.Click("Add");
    EXPECT_EQ(agent.Views.back().Subtree, "1.3.6.1.4.1");
    EXPECT_EQ(agent.Views.back().Type, 1u);
    EXPECT_EQ(RowTexts(List(views)).back(), WithIsolates("4|{plant}|{1.3.6.1.4.1}|Included"));

    QWidget& access = Host.Open<TModuleSnmpAccess>();
    TypeAll(access, {{"Context Prefix", "plant"},
                     {"Group Name", "operators"},
                     {"Read View Name", "plant"},
                     {"Write View Name", "plant"},
                     {"Notify View Name", "all"}});
    Click(access, "AuthPriv");
    Click(access, "Exact");
    Host.Click("Add");
    const Lab::TSnmpAccess& added = agent.Rights.back();
    EXPECT_EQ(added.Group, "operators");
    EXPECT_EQ(added.Level, 3u);
    EXPECT_EQ(added.Match, 1u);
    EXPECT_EQ(added.NotifyView, "all");
    EXPECT_EQ(RowTexts(List(access)).back(),
              WithIsolates("3|{plant}|{operators}|AuthPriv|Exact|{plant}|{plant}|{all}"));
    EXPECT_THAT(Desktop.TakeTexts(), IsEmpty());
}

TEST_F(SnmpPages, CommunitiesThatWereNotReadCannotBeApplied)
{
    auto [device, remote] = Host.ConnectSelected({.SnmpCommunityNum = 2});
    remote.Faults.Status[0x702] = 9;
    QWidget& page = Host.Open<TModuleSnmpCommunity>();
    EXPECT_THAT(RowTexts(List(page)), ElementsAre("0||Read Only", "1||Read Only"));
    EXPECT_FALSE(IsEnabled(page, "Apply"));
}

TEST_F(SnmpPages, TrapsSortByAddressAndEachColumnKeepsItsDirection)
{
    auto [device, remote] = Host.ConnectSelected();
    Agent(remote).Traps[1].Server = Lab::Ip(9, 0, 0, 1);
    QWidget& page = Host.Open<TModuleSnmpTrap>();
    ClickHeader(List(page), "Server IP");
    EXPECT_THAT(ColumnTexts(List(page), 1), ElementsAre("9.0.0.1", "10.20.0.10"));
    ClickHeader(List(page), "Community");
    ClickHeader(List(page), "Server IP");
    EXPECT_THAT(ColumnTexts(List(page), 1), ElementsAre("10.20.0.10", "9.0.0.1"));
}

TEST_F(SnmpPages, AServerAddressIsRewrittenWhenItIsLeft)
{
    for (const auto& [typed, shown] : {std::pair("10.1", "10.0.0.1"), std::pair("300.1.1.1", "255.255.255.255")})
    {
        TServerIpEdit edit;
        Type(edit, typed);
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&edit, &leave);
        EXPECT_EQ(edit.text(), shown);
    }
}

TEST_F(SnmpPages, AUserIsDeletedOnlyWithBothPasswordsRetyped)
{
    Host.ConnectSelected();
    QWidget& page = Host.Open<TModuleSnmpUser>();
    TypeAll(page, {{"User Name", "Engineer"}, {"Auth Password", "left over"}});
    ExpectRefused("Delete", "Entry not found!");
    ClickRow(List(page), 0);
    ExpectRefused("Add", "Entry already exists!");
    ExpectRefused("Delete", "Auth Password needed!");
    Type(page, "Auth Password", "lab-auth-key");
    ExpectRefused("Delete", "Privacy Password needed!");
    Type(page, "Privacy Password", "lab-privacy-key");
    Host.Click("Delete");
    EXPECT_THAT(ColumnTexts(List(page), 1), ElementsAre(WithIsolates("{viewer}")));
}

TEST_F(SnmpPages, AnAccessEntryIsCheckedFieldByField)
{
    auto [device, remote] = Host.ConnectSelected();
    Agent(remote).Rights[0].Level = 2;
    QWidget& page = Host.Open<TModuleSnmpAccess>();
    EXPECT_FALSE(IsEnabled(page, "Add"));
    Type(page, "Context Prefix", "hall");
    ExpectRefused("Add", "Must specify a group name!");
    Type(page, "Group Name", "admins");
    ExpectRefused("Add", "At least one security level should be specified!");
    Click(page, "NoAuthNoPriv");
    ExpectRefused("Add", "At least one context match should be specified!");
    Click(page, "Exact");
    for (const QString view : {"Read", "Write", "Notify"})
    {
        ExpectRefused("Add", "Must specify a " + view.toLower() + " view name!");
        Type(page, view + " View Name", "all");
    }
    ExpectRefused("Delete", "Entry not found!");

    // A level without a name takes the earlier choice away.
    EXPECT_EQ(ColumnTexts(List(page), 3).at(0), "Invalid");
    ClickRow(List(page), 0);
    ExpectRefused("Add", "At least one security level should be specified!");
    ExpectRefused("Delete", "Entry not found!");
}

TEST_F(SnmpPages, GroupsAndViewsSayWhatIsWrong)
{
    auto [device, remote] = Host.ConnectSelected();
    QWidget& groups = Host.Open<TModuleSnmpGroup>();
    Type(groups, "Security Name", "viewer");
    ExpectRefused("Add", "Entry already exists!");
    Type(groups, "Security Name", "Viewer");
    ExpectRefused("Delete", "Entry not found!");

    remote.Faults.Status[0x712] = 9;
    QWidget& views = Host.Open<TModuleSnmpMibview>();
    EXPECT_THAT(Desktop.TakeTexts(), ElementsAre("Retrieve device info failed!"));
    Type(views, "View Name", "ports");
    ExpectRefused("Add", "Must specify a Oid!");
    ExpectRefused("Delete", "Entry not found!");
    Type(views, "SubOid-Tree", "1.3");
    ExpectRefused("Add", "At least one type should be specified!");
    ExpectRefused("Delete", "Entry not found");
}
