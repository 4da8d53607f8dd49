#include "ui/TreeView.h"

#include "ui/Text.h"
#include "uisupport/Operator.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTest>
#include <gmock/gmock.h>

using namespace Operator;

namespace
{

struct TreeView : testing::Test
{
    TreeView()
    {
        for (const QString group : {"A", "B"})
        {
            auto* parent = new QStandardItem(group);
            for (const char* number : {"1", "2", "3", "4"})
                parent->appendRow(new QStandardItem(group + number));
            Model.appendRow(parent);
        }
        Tree.setModel(&Model);
        Tree.SetMultiSelect(true);
        Tree.expandAll();
        Tree.OnChanged = [this] { ++Changes; };
        Tree.resize(200, 400);
        Tree.show();
    }

    // Also checks that what is painted as selected is the same.
    QString Selection() const
    {
        EXPECT_THAT(Tree.selectionModel()->selectedRows(), testing::UnorderedElementsAreArray(Tree.Selected()));
        QStringList names;
        for (const QModelIndex& node : Tree.Selected())
            names << node.data().toString();
        return names.join(' ');
    }

    QStandardItemModel Model;
    Ui::TTreeView Tree;
    int Changes = 0;
};

} // namespace

TEST_F(TreeView, RefusalIsAskedOncePerInputAndNothingMoves)
{
    ClickRow(Tree, "A2");
    QStringList asked;
    Tree.MayChange = [&](const QModelIndex& node) {
        asked << Selection() + '>' + node.data().toString();
        return false;
    };

    ClickRow(Tree, "B1");
    ClickRow(Tree, "A4", Qt::ControlModifier);
    ClickRow(Tree, "A2");
    QTest::keyClick(&Tree, Qt::Key_Down);
    QTest::keyClick(&Tree, 'b');
    QTest::mouseClick(Tree.viewport(), Qt::LeftButton, {}, {100, 390});
    EXPECT_FALSE(Tree.Select(FindRow(Tree, "A")));

    EXPECT_THAT(asked, testing::ElementsAre("A2>B1", "A2>A4", "A2>A3", "A2>B", "A2>A"));
    EXPECT_EQ(Selection(), "A2");
    EXPECT_EQ(Tree.currentIndex(), FindRow(Tree, "A2"));
    EXPECT_EQ(Changes, 1);
}

TEST_F(TreeView, SelectionKeepsItsOrderAndGrowsAmongSiblingsOnly)
{
    const auto ctrl = Qt::ControlModifier;
    const std::tuple<const char*, Qt::KeyboardModifier, const char*> steps[] = {
        {"A3", Qt::NoModifier, "A3"}, {"A3", ctrl, "A3"},    {"A1", ctrl, "A3 A1"},
        {"A4", ctrl, "A3 A1 A4"},     {"A1", ctrl, "A3 A4"}, {"A1", Qt::ShiftModifier, "A3 A2 A1"},
        {"B2", ctrl, "B2"},
    };
    for (const auto& [node, modifier, selection] : steps)
    {
        ClickRow(Tree, node, modifier);
        EXPECT_EQ(Selection(), selection);
    }
    QTest::keyClick(&Tree, Qt::Key_Down, Qt::ShiftModifier);
    QTest::mouseClick(Tree.viewport(), Qt::RightButton, {}, Tree.visualRect(FindRow(Tree, "B2")).center());
    EXPECT_EQ(Selection(), "B2 B3");

    Model.item(1)->removeRow(2);
    EXPECT_EQ(Selection(), "B2");
    EXPECT_EQ(Tree.Focused(), FindRow(Tree, "B2"));

    Tree.SetMultiSelect(false);
    ClickRow(Tree, "B1", ctrl);
    EXPECT_EQ(Selection(), "B1");
    Model.item(1)->removeRow(0);
    EXPECT_EQ(Selection(), "");
}

// The style alone would cut the end of the caption, which is where it says which device it means.
TEST(CaptionDelegate, CutsTheDevicesTextAndPaintsTheTailWhole)
{
    const QString tail = " (10.20.1.9, 02:4C:42:00:00:09)";
    QStandardItemModel model;
    for (const QString& name : {QString(255, 'W'), QString("\u05D0 ").repeated(100), QString("Press line 7")})
    {
        auto* item = new QStandardItem(Ui::Isolated(name) + tail);
        item->setData(QStringList{name, tail}, Ui::CaptionPartsRole);
        model.appendRow(item);
    }
    model.appendRow(new QStandardItem("A page whose long caption is cut as the style cuts it, at its end"));
    Ui::TTreeView tree;
    tree.setModel(&model);
    tree.resize(300, 200);
    tree.show();

    const std::vector<TPaintedText> painted = PaintedTexts(*tree.viewport());
    for (int row = 0; row < model.rowCount(); ++row)
    {
        const QRect band = tree.visualRect(model.index(row, 0));
        const QString shown = PaintedTextWithin(painted, band);
        const QString name = model.index(row, 0).data(Ui::CaptionPartsRole).toStringList().value(0);
        if (name.isEmpty())
            EXPECT_TRUE(shown.endsWith(u'\u2026')) << shown.toStdString();
        else if (name.size() < 20)
            EXPECT_EQ(shown, model.index(row, 0).data().toString());
        else
            EXPECT_THAT(WithoutIsolates(shown).toStdString(),
                        testing::AllOf(testing::HasSubstr(name.left(4).toStdString()), testing::HasSubstr("\u2026"),
                                       testing::EndsWith(tail.toStdString())));
        qreal right = 0;
        for (const TPaintedText& text : painted)
            if (band.contains(text.Place.center().toPoint()))
                right = std::max(right, text.Place.right());
        EXPECT_LE(right, tree.viewport()->width()) << row;
    }
}

// A row's direction is the tree's, so a name written right to left reads as it would alone, and the tail after it
// left to right.
TEST(CaptionDelegate, PaintsTheTailLeftToRightAfterANameWrittenRightToLeft)
{
    const QString tail = " (10.20.1.1, 02:4C:42:00:00:01)";
    const QString names[] = {"\u05DE\u05EA\u05D2 \u05E8\u05D0\u05E9\u05D9 7",
                             "\u0645\u0641\u062A\u0627\u062D \u0631\u0626\u064A\u0633\u064A"};
    QStandardItemModel model;
    for (const QString& name : names)
    {
        auto* item = new QStandardItem(Ui::Isolated(name) + tail);
        item->setData(QStringList{name, tail}, Ui::CaptionPartsRole);
        model.appendRow(item);
        model.appendRow(new QStandardItem(Ui::Isolated(name)));
    }
    Ui::TTreeView tree;
    tree.setModel(&model);
    tree.resize(800, 200);
    tree.show();

    const std::vector<TPaintedText> painted = PaintedTexts(*tree.viewport());
    const auto shown = [&](int row) {
        return WithoutIsolates(PaintedTextWithin(painted, tree.visualRect(model.index(row, 0))));
    };
    for (int row = 0; row < model.rowCount(); row += 2)
        EXPECT_EQ(shown(row), shown(row + 1) + tail) << row;
}

// Measured in whole pixels, a caption that fits by a fraction of one is still cut by the style, at the end of its MAC.
TEST(CaptionDelegate, KeepsTheTailWholeAtEveryWidthFontAndDirection)
{
    const QString ip = "10.20.1.9", mac = "02:4C:42:00:00:09", tail = " (" + ip + ", " + mac + ")";
    const QString letters = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ iIlLmMwW.,";
    QStandardItemModel model;
    for (int length = 1; length < 40; ++length)
    {
        QString name;
        for (int i = 0; i < length; ++i)
            name += letters[(i * 7 + length) % letters.size()];
        auto* item = new QStandardItem(Ui::Isolated(name) + tail);
        item->setData(QStringList{name, tail}, Ui::CaptionPartsRole);
        model.appendRow(item);
    }
    Ui::TTreeView tree;
    tree.setModel(&model);
    tree.show();
    const auto iconsAndALargerFont = [&] {
        QPixmap square(16, 16);
        square.fill(Qt::darkGreen);
        for (int row = 0; row < model.rowCount(); ++row)
            model.item(row)->setIcon(QIcon(square));
        QFont font = tree.font();
        font.setPointSizeF(font.pointSizeF() * 1.3);
        tree.setFont(font);
    };
    const std::pair<const char*, std::function<void()>> looks[] = {
        {"as it starts", [] {}},
        {"with icons and a larger font", iconsAndALargerFont},
        {"right to left", [&] { tree.setLayoutDirection(Qt::RightToLeft); }}};
    for (const auto& [look, change] : looks)
    {
        change();
        // From about the narrowest tree that has room for the tail.
        const int narrowest = QFontMetrics(tree.font()).horizontalAdvance(tail) + 80;
        for (int width = narrowest; width < narrowest + 90; width += 3)
        {
            tree.resize(width, (model.rowCount() + 2) * tree.sizeHintForRow(0));
            QApplication::processEvents();
            const std::vector<TPaintedText> painted = PaintedTexts(*tree.viewport());
            for (int row = 0; row < model.rowCount(); ++row)
            {
                // Right to left, the runs of the tail are painted in another order, so the test looks for its parts.
                const QString shown = PaintedTextWithin(painted, tree.visualRect(model.index(row, 0)));
                ASSERT_TRUE(shown.contains(ip) && shown.contains(mac))
                    << look << ", " << width << " wide: " << shown.toStdString();
            }
        }
    }
}
