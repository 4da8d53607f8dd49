#include "ui/EditTable.h"
#include "ui/RecordList.h"
#include "ui/Text.h"
#include "uisupport/Operator.h"

#include <QHeaderView>
#include <QTest>
#include <gmock/gmock.h>

#include <random>

using namespace Ui;
using namespace Operator;
using testing::ElementsAre;

namespace
{

TRow Device(const char* name, uint32_t ip)
{
    return TRow{name, TCell::Ip(ip)}.WithKey(ip);
}

struct EditTable : testing::Test
{
    EditTable()
    {
        Ports.SetRows({{"P1", 1, 22000, "K\xFChl"}, {"P2", 7, 100, ""}, {"P3", 0, 200, ""}});
        Ports.resize(700, 400);
        Ports.show();
    }

    TEditTable Ports{"Ports",
                     {TColumn::FixedDeviceText("Port"), TColumn::Choice("State", "&State:", {"Off", "On", "Auto"}),
                      TColumn::Number("Limit", "&Limit:", 10, 15400), TColumn::Text("Alias", "&Alias:", 8)}};
};

} // namespace

TEST(Table, SortingMovesOnlyTheViewAndSurvivesEveryChange)
{
    TTable table("Devices", {"Name", "IP"});
    table.EnableSorting();
    table.SetRows({Device("b", 10), Device("C", 9), Device("a", 100)});
    table.show();
    EXPECT_THAT(ColumnTexts(table, 0), ElementsAre("b", "C", "a"));
    ClickRow(table, "b");
    int changes = 0;
    table.OnSelectionChanged = [&] { ++changes; };

    ClickHeader(table, "Name");
    EXPECT_THAT(ColumnTexts(table, 0), ElementsAre("a", "b", "C"));
    ClickHeader(table, "IP");
    ClickHeader(table, "IP");
    EXPECT_THAT(table.RowsAsShown(), ElementsAre(2, 0, 1));
    EXPECT_EQ(table.SelectedRow(), 0);

    table.SetRows({Device("d", 1), Device("e", 50), Device("b", 10)});
    table.Append({Device("f", 20), Device("g", 60)});
    table.Remove(0, 2);
    table.SetText(table.Find(20).value(), 0, "renamed");
    EXPECT_THAT(RowTexts(table), ElementsAre("g|0.0.0.60", "renamed|0.0.0.20", "b|0.0.0.10"));
    EXPECT_EQ(table.Find(50), std::nullopt);
    EXPECT_EQ(table.SelectedRow(), table.Find(10));
    EXPECT_EQ(changes, 0);

    table.Remove(table.Find(10).value());
    EXPECT_EQ(table.SelectedRow(), std::nullopt);
    EXPECT_EQ(changes, 1);
}

// Unstripped, the closing mark would sort "Port1" after "Port10", the opening mark would let typing find no row, and an
// invisible direction mark would send a name to the end of the list.
TEST(Table, DeviceTextsInIsolatesSortAndAreFoundAsTheTextsThemselves)
{
    const QStringList names{"Port10", "\u202Eback", "port1", "Port2", "\u061C\u200Fleft"};
    TTable table("Ports", {"Name"});
    table.EnableSorting();
    for (const QString& name : names)
        table.Append({{Isolated(name)}});
    TRecordList list("Ports", {{"Name", {}, [&](int i) { return Isolated(names[i]); }}}, TRecordList::TSorting::ByText);
    list.GrowTo(int(names.size()));

    for (QAbstractItemView* view : std::initializer_list<QAbstractItemView*>{&table, &list})
    {
        ClickHeader(*view, "Name");
        QStringList shown = ColumnTexts(*view, 0);
        for (QString& text : shown)
            text = WithoutIsolates(text);
        EXPECT_THAT(shown, ElementsAre("\u202Eback", "\u061C\u200Fleft", "port1", "Port10", "Port2"));
        // A name may open with any bidirectional control, which typing cannot give.
        for (const auto& [typed, found] :
             {std::pair{"port2", "Port2"}, {"back", "\u202Eback"}, {"left", "\u061C\u200Fleft"}})
        {
            QTest::qWait(QApplication::keyboardInputInterval() + 50);
            QTest::keyClicks(view, typed);
            EXPECT_EQ(WithoutIsolates(view->currentIndex().data().toString()), found) << "typed search for " << typed;
        }
    }
}

// Whether they are a column's texts or keys that point into the records, texts that sort whatever their case order
// exactly as their case-folded forms without isolates would.
TEST(Table, TextsSortAsTheirCaseFoldedForms)
{
    // Letters that fold, and to what; pairs of surrogates, which sort below the last characters of their plane; halves
    // of pairs, also a first half before a mark, which makes a pair once the mark is left out; isolates and other marks
    // of direction.
    const char16_t pieces[][3] = {u"a",          u"A",          u"z",          u"Z",      u"_",      u"[",
                                  u"`",          u"{",          u"\u00DF",     u"\u0130", u"\u0131", u"\u03A3",
                                  u"\u03C2",     u"\u03C3",     u"\u1E9E",     u"\uFB00", u"\uE000", u"\uFFFD",
                                  u"\uFF21",     u"\uFF41",     u"\u212A",     u"k",      u"\u2068", u"\u2069",
                                  u"\U00010400", u"\U00010428", u"\U0001F600", {0xD800},  {0xDC00},  {0xD801},
                                  u"\u200E",     u"\u202E",     u"\u061C",     u"\u2066", u"\u202A", {0xD801, 0x200F}};
    std::mt19937 random(7);
    QStringList texts;
    for (int i = 0; i < 1000; ++i)
    {
        QString text;
        for (auto length = random() % 6; length > 0; --length)
            text += QString::fromUtf16(pieces[random() % std::size(pieces)]);
        texts << text;
    }
    const auto text = [&](int record) { return texts[record]; };
    const auto pointer = [&](int record) {
        return TRecordList::TSortKey(QString::fromRawData(texts[record].constData(), texts[record].size()));
    };
    TRecordList list("Texts", {{"Text", {}, text}, {"Key", {}, text, pointer}}, TRecordList::TSorting::ByText);
    list.GrowTo(int(texts.size()));
    // Equal ones keep their order.
    std::vector<std::pair<QString, int>> folded;
    for (int record = 0; record < texts.size(); ++record)
        folded.emplace_back(SearchText(texts[record]).toCaseFolded(), record);
    std::ranges::sort(folded);
    QStringList expected;
    for (const auto& [key, record] : folded)
        expected << texts[record];

    ClickHeader(list, "Text");
    EXPECT_EQ(ColumnTexts(list, 0), expected);
    ClickHeader(list, "Text");
    ClickHeader(list, "Key");
    EXPECT_EQ(ColumnTexts(list, 1), expected);
}

TEST(Table, ChecksAndDoubleClicksNameTheRowNotItsPosition)
{
    TTable table("Devices", {"Name"});
    table.EnableSorting(0);
    table.SetRows({{TCell::Check("z", false)}, {TCell::Check("a", false)}});
    std::vector<int> rows;
    table.OnActivated = [&](int row) { rows.push_back(row); };
    table.show();

    ToggleRow(table, 0);
    DoubleClickRow(table, 1);
    EXPECT_THAT(rows, ElementsAre(0));
    EXPECT_TRUE(table.IsChecked(1));
    EXPECT_FALSE(table.IsChecked(0));
}

TEST_F(EditTable, SelectingChangesNoRowAndAnEditChangesOneCell)
{
    const std::vector<TValues> asRead = Ports.Rows();
    EXPECT_FALSE(IsEnabled(Ports, "State"));
    ClickRow(Ports.Table(), 0);
    EXPECT_EQ(TextOf(Ports, "Limit"), "15400");
    QTest::keyClick(&Ports.Table(), Qt::Key_Down);
    EXPECT_EQ(TextOf(Ports, "State"), "");
    EXPECT_EQ(Ports.Rows(), asRead);

    Type(Ports, "Limit", "1234");
    Type(Ports, "Alias", "Press line");
    Choose(Ports, "State", "Auto");
    // The texts are a device's, so their cells show them isolated, and the fields as they are.
    EXPECT_THAT(RowTexts(Ports.Table()),
                ElementsAre(WithIsolates("{P1}|On|22000|{Kühl}"), WithIsolates("{P2}|Auto|1234|{Press li}"),
                            WithIsolates("{P3}|Off|200|")));
    EXPECT_EQ(TextOf(Ports, "Alias"), "Press li");
    EXPECT_EQ(Ports.Rows()[0], asRead[0]);

    Ports.Accepts = [](int, int, const TValue&) { return false; };
    Choose(Ports, "State", "Off");
    EXPECT_EQ(Ports.Number(1, 1), 2);
    EXPECT_EQ(TextOf(Ports, "State"), "Auto");

    Ports.Clear();
    EXPECT_FALSE(IsEnabled(Ports, "Alias"));
}

TEST_F(EditTable, EachHeaderClickStepsTheChoiceOfAllEditableRows)
{
    Ports.IsEditable = [](int row, int) { return row != 2; };
    ClickRow(Ports.Table(), 1);
    ClickHeader(Ports.Table(), "Limit");
    ClickHeader(Ports.Table(), "State");
    EXPECT_THAT(RowTexts(Ports.Table()), ElementsAre(WithIsolates("{P1}|Auto|22000|{Kühl}"),
                                                     WithIsolates("{P2}|Auto|100|"), WithIsolates("{P3}|Off|200|")));
    EXPECT_EQ(TextOf(Ports, "State"), "Auto");

    // Through the window, so that the clicks arrive as a real double click does.
    const QHeaderView* header = Ports.Table().horizontalHeader();
    QTest::mouseDClick(Ports.windowHandle(), Qt::LeftButton, {},
                       header->mapTo(&Ports, QPoint(header->sectionViewportPosition(1) + 20, 5)));
    EXPECT_THAT(ColumnTexts(Ports.Table(), 1), ElementsAre("On", "On", "Off"));
}
