#include "harness/EveryPage.h"
#include "lab/commands/Ports.h"
#include "lab/commands/Qos.h"
#include "pages/switching/ModuleQos.h"
#include "pages/switching/ModuleQosTables.h"

using namespace Operator;
using testing::ElementsAre;

namespace
{

QAbstractItemView& Table(QWidget& page, const QString& name = {})
{
    return Find<QAbstractItemView>(page, name);
}

Lab::TQosState& Qos(Lab::TDevice& remote)
{
    return remote.State<Lab::TQosState>();
}

// Steps the whole column with its header, and then gives the second row a choice of its own.
void StepAndChoose(QWidget& page, QAbstractItemView& table, const QString& column, const QString& choice)
{
    ClickHeader(table, column);
    ClickRow(table, 1);
    Choose(page, column, choice);
}

struct TTableCase
{
    Lab::TBytes Lab::TQosState::* Codes;
    const char* Column;
    const char* SecondRow;
    int SteppedCode;
    const char* Choice;
    int ChosenCode;
};

template <class TPage>
TPageCase TablePage(const char* name, const TTableCase& given)
{
    return {.Class = name,
            .Create = MakePage<TPage>,
            .ExpectShown = [=](QWidget& page) { EXPECT_EQ(RowTexts(Table(page)).at(1), given.SecondRow); },
            .Change =
                [=](QWidget& page) {
                    StepAndChoose(page, Table(page), given.Column, given.Choice);
                    Click(page, "Apply");
                },
            .ExpectChanged =
                [=](QWidget& page, Lab::TDevice& remote) {
                    const QStringList shown = ColumnTexts(Table(page), 1);
                    Lab::TBytes expected(shown.size(), given.SteppedCode);
                    expected.at(1) = given.ChosenCode;
                    EXPECT_EQ(Qos(remote).*given.Codes, expected);
                    EXPECT_EQ(shown.at(1), given.Choice);
                }};
}

using TState = Lab::TQosState;

const TPageCase Cases[] = {
    {.Class = "TModuleQos",
     .Create = MakePage<TModuleQos>,
     .Prepare = [](Lab::TDevice& remote) { Qos(remote).Policy = {1, 4}; },
     .ExpectShown =
         [](QWidget& page) {
             EXPECT_TRUE(IsChecked(page, "Use strict priority scheme"));
             EXPECT_EQ(TextOf(page, "Priority Type"), "COS First");
         },
     .Change =
         [](QWidget& page) {
             Click(page, "Use 8, 4, 2, 1 weighted fair queuing scheme");
             Choose(page, "Priority Type", "TOS First");
             Click(page, "Apply");
         },
     .ExpectChanged = [](QWidget&, Lab::TDevice& remote) { EXPECT_THAT(Qos(remote).Policy, ElementsAre(0, 5)); }},
    {.Class = "TModuleQos2",
     .Create = MakePage<TModuleQos2>,
     .ExpectShown = [](QWidget& page) { EXPECT_EQ(TextOf(page, "Mode"), "Highest:SecHigh:SecLow:Lowest = 8:4:2:1"); },
     .Change =
         [](QWidget& page) {
             Choose(page, "Mode", "High Empty Then Low");
             Click(page, "Apply");
         },
     .ExpectChanged = [](QWidget&, Lab::TDevice& remote) { EXPECT_THAT(Qos(remote).Mode2, ElementsAre(1, 0, 0, 0)); }},
    {.Class = "TModuleQosCos",
     .Create = MakePage<TModuleQosCos>,
     .Model = {.PortNum = 4},
     .ExpectShown =
         [](QWidget& page) {
             EXPECT_EQ(RowTexts(Table(page, "Mapping by Priority")).at(7), "Priority.07|High");
             EXPECT_EQ(RowTexts(Table(page, "Priority by Port No.")).at(1), "Port.02|Priority.05");
         },
     .Change =
         [](QWidget& page) {
             StepAndChoose(page, Table(page, "Mapping by Priority"), "Mapping", "High");
             StepAndChoose(page, Table(page, "Priority by Port No."), "Priority", "Priority.06");
             Click(page, "Apply");
         },
     .ExpectChanged =
         [](QWidget&, Lab::TDevice& remote) {
             EXPECT_THAT(Qos(remote).Cos, ElementsAre(2, 3, 2, 2, 2, 2, 2, 2, 0, 6, 0, 0));
         }},
    TablePage<TModuleQosPort>("TModuleQosPort", {&TState::PortQueues, "Priority", "Port.02|Middle", 0, "High", 3}),
    TablePage<TModuleQosTos>("TModuleQosTos", {&TState::TosQueues, "Priority", "1|Lowest", 1, "Middle", 2}),
    TablePage<TModuleQos2Cos>("TModuleQos2Cos",
                              {&TState::CosQueues2, "Mapping", "Priority.01|Lowest", 2, "Highest", 3}),
    TablePage<TModuleQos2Port>("TModuleQos2Port",
                               {&TState::PortPriorities2, "Priority", "Port.02|Priority.05", 0, "Priority.00", 1}),
    TablePage<TModuleQos2Tos>("TModuleQos2Tos",
                              {&TState::TosPriorities2, "Priority", "1|Priority.00", 1, "Priority.07", 7}),
};

using QosPages = TPageTest;

} // namespace

INSTANTIATE_TEST_SUITE_P(Qos, EveryPage, testing::ValuesIn(Cases), EveryPage::NameOf);

TEST_F(QosPages, EveryFittingSwitchGetsTheSameTableWithPlaceholdersOff)
{
    auto [device, remote] = Host.ConnectSelected({.PortNum = 4});
    auto [wider, widerRemote] = Host.ConnectSelected({.PortNum = 8});
    auto [twin, twinRemote] = Host.ConnectSelected({.PortNum = 4});
    remote.State<Lab::TPortLayout>().Placeholders = {1};
    Qos(remote).PortPriorities2 = {1, 2, 3, 4};
    QWidget& page = Host.Open<TModuleQos2Port>();
    EXPECT_THAT(RowTexts(Table(page)),
                ElementsAre("Port.01|Priority.00", "Port.02|Priority.02", "Port.03|Priority.03"));
    StepAndChoose(page, Table(page), "Priority", "Priority.07");
    Host.Apply();

    EXPECT_THAT(Qos(remote).PortPriorities2, ElementsAre(2, 0, 8, 2));
    EXPECT_EQ(Qos(twinRemote).PortPriorities2, Qos(remote).PortPriorities2);
    EXPECT_EQ(widerRemote.Count(0x50D), 0);
}
