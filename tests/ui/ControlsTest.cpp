#include "ui/AddressEdits.h"
#include "ui/Layout.h"
#include "ui/PortChecks.h"
#include "ui/Text.h"
#include "uisupport/Operator.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolTip>
#include <gmock/gmock.h>

#include <numeric>

using namespace Ui;
using namespace Operator;

TEST(Text, DeviceBytesAreUtf8OrElseLatin1)
{
    EXPECT_EQ(FromDevice("K\xC3\xBChl"), "Kühl");
    EXPECT_EQ(FromDevice("K\xFChl"), "Kühl");
    EXPECT_EQ(FromDevice("caf\xC3"), "cafÃ");
    EXPECT_EQ(FromDevice({"ab\0\xFF", 4}), "ab");
}

// Where each character of the station's own text lands on the screen, left to right, after a device's text.
std::vector<qreal> PlacesOfWhatFollows(const QString& deviceText, const QString& own)
{
    QTextLayout layout(deviceText + own, QApplication::font());
    layout.setTextOption(QTextOption(Qt::AlignLeft));
    layout.beginLayout();
    layout.createLine().setLineWidth(100'000);
    layout.endLayout();
    std::vector<qreal> places;
    for (int position = int(deviceText.size()); position <= layout.text().size(); ++position)
        places.push_back(layout.lineAt(0).cursorToX(position));
    return places;
}

TEST(Text, AnIsolatedDeviceTextCannotReorderWhatFollows)
{
    const QString own = " (10.20.1.13, 02:4C:42:00:00:0D)";
    for (const QString& name : {QString("Core A uninterrupted \u202ERLO"), QString("\u2069\u202Eclosed early"),
                                QString("\u2067left open \u202E"), QString("\u202B\u05E2\u05D1\u05E8\u05D9\u05EA"),
                                QString("two\u2029\u202Eparagraphs")})
    {
        const std::vector<qreal> places = PlacesOfWhatFollows(Isolated(name), own);
        EXPECT_TRUE(std::ranges::is_sorted(places) && places.front() < places.back()) << name.toStdString();
    }
    EXPECT_EQ(Isolated("Kühl"), QString("\u2068Kühl\u2069"));
    EXPECT_EQ(Isolated(""), "");
    EXPECT_EQ(Isolated(QString("a\u2066b\u2069c\u2069")), QString("\u2068a\u2066b\u2069c\u2069"));
}

// A break in a name would otherwise let what follows it look like another row of the tree.
TEST(Text, ADeviceTextOnOneLineShowsItsBreaksAsMarks)
{
    for (const auto& [text, line] : {std::pair{"Press line 1 (10.20.1.4, 02:4C:42:00:00:04)\n",
                                               "Press line 1 (10.20.1.4, 02:4C:42:00:00:04)\u21B5"},
                                     {"a\r\nb\rc\vd\fe", "a\u21B5b\u21B5c\u21B5d\u21B5e"},
                                     {"a\u2028b\u2029c\u0085d\x1C"
                                      "e",
                                      "a\u21B5b\u21B5c\u21B5d\u21B5e"},
                                     {"tab\tand\x01\x1B[2J\u009B", "tab and  [2J "},
                                     {"K\u00FChl \u202Eback", "K\u00FChl \u202Eback"}})
        EXPECT_EQ(OneLine(text), QString(line)) << text;
}

// Unbroken, a long line runs off the screen; left to Qt, a short one is wrapped into a narrow column.
TEST(Text, AToolTipWrapsOnlyItsLongLinesAndWithinTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int line = QFontMetrics(QToolTip::font()).lineSpacing();
    const std::pair<QString, int> tips[] = {
        {QString(255, 'W') + " (10.20.1.9, 02:4C:42:00:00:09)", 0},
        {QString("Press line ").repeated(30), 0},
        {"Press line 1 (10.20.1.4, 02:4C:42:00:00:04)\u21B5 (10.20.1.9, 02:4C:42:00:00:09)", 1},
        {"Port Alias        : <b>x</b>\nSystem Name       : plant", 2}};
    for (const auto& [text, lines] : tips)
    {
        QToolTip::showText(screen.center(), PlainToolTip(text));
        ASSERT_TRUE(WaitFor([] { return ShownToolTip(); }));
        const QRect tip = ShownToolTip()->frameGeometry();
        EXPECT_TRUE(screen.contains(tip)) << tip.width();
        if (lines > 0)
            EXPECT_LT(tip.height(), (lines + 1) * line) << text.toStdString();
        QToolTip::hideText();
        ASSERT_TRUE(WaitFor([] { return !ShownToolTip(); }));
    }
}

// A break that wrapping puts inside a device's text must not end its isolate, or an override after the break would
// turn round the station's text that follows it on that line.
TEST(Text, AWrappedToolTipKeepsWhatFollowsADeviceTextInItsOrder)
{
    for (const QString& name : {QString(60, 'W') + "\u202Eab", QString(60, 'W') + "\u2067\u05D0"})
    {
        QTextDocument tip;
        tip.setHtml(PlainToolTip(Isolated(name) + " (10.20.1.9, 02:4C:42:00:00:09)"));
        tip.documentLayout()->documentSize();
        const QTextBlock block = tip.lastBlock();
        const QTextLayout& layout = *block.layout();
        EXPECT_GT(tip.blockCount() + layout.lineCount(), 2) << "the tip is not wrapped";
        // Left to right, character by character, on each line that the address and MAC address are shown on.
        const QString text = block.text();
        ASSERT_GE(text.indexOf(u'('), 0) << tip.toPlainText().toStdString();
        for (int position = int(text.indexOf(u'(')); position + 1 < text.size(); ++position)
        {
            const QTextLine line = layout.lineForTextPosition(position);
            if (line.lineNumber() == layout.lineForTextPosition(position + 1).lineNumber())
                EXPECT_LT(line.cursorToX(position), line.cursorToX(position + 1))
                    << position << " in " << tip.toPlainText().toStdString();
        }
    }
}

// Logical positions of a line, in the order in which their glyphs land on the screen, left to right. A cursor's place
// would not do: where two directions meet, it is ambiguous.
std::vector<int> VisualOrder(const QTextLine& line, int from, int to)
{
    const auto place = [&](int position) {
        const QList<QGlyphRun> runs = line.glyphRuns(position, 1);
        return std::pair(runs.isEmpty() || runs[0].positions().isEmpty() ? -1.0 : runs[0].positions()[0].x(), position);
    };
    std::vector<int> positions(size_t(to - from));
    std::iota(positions.begin(), positions.end(), from);
    std::ranges::sort(positions, {}, place);
    return positions;
}

// A line's direction is that of its first strong character, the name's, unless the tip sets it: a Hebrew or Arabic
// name would then turn the station's own part round, to "(02:4C:42:00:00:01 ,10.20.1.1)".
TEST(Text, AToolTipKeepsTheStationsOwnPartLeftToRightAfterANameWrittenRightToLeft)
{
    const QString tail = " (10.20.1.1, 02:4C:42:00:00:01)";
    // A line of its own before the name's, as a tool tip of several lines has.
    for (const auto& [before, name] :
         {std::pair{QString(), QString("\u05DE\u05EA\u05D2 \u05E8\u05D0\u05E9\u05D9 7")},
          {"Lab Switch\n", "\u0645\u0641\u062A\u0627\u062D \u0631\u0626\u064A\u0633\u064A"},
          {QString(), QString("\u05D0\u05D1\u05D2 ").repeated(30)}})
    {
        QTextDocument tip;
        tip.setHtml(PlainToolTip(before + Isolated(name) + tail));
        tip.documentLayout()->documentSize();
        const QTextLayout& layout = *tip.lastBlock().layout();
        const QString text = tip.lastBlock().text();
        const int own = int(text.size() - tail.size());
        ASSERT_EQ(text.sliced(own), tail) << tip.toPlainText().toStdString();
        const QTextLine last = layout.lineForTextPosition(own);
        EXPECT_EQ(last.lineNumber(), layout.lineCount() - 1);
        std::vector<int> ownInOrder(tail.size());
        std::iota(ownInOrder.begin(), ownInOrder.end(), own);
        EXPECT_EQ(VisualOrder(last, own, int(text.size())), ownInOrder) << name.toStdString();

        // The name reads as it would alone.
        if (layout.lineCount() > 1)
            continue;
        QTextLayout alone(name, tip.defaultFont());
        alone.beginLayout();
        alone.createLine().setLineWidth(100'000);
        alone.endLayout();
        std::vector<int> nameInPlace = VisualOrder(alone.lineAt(0), 0, int(name.size()));
        for (int& position : nameInPlace)
            position += 1;
        EXPECT_EQ(VisualOrder(last, 1, 1 + int(name.size())), nameInPlace) << name.toStdString();
    }
}

// A break between the halves of a character, or between a letter and its mark, would show neither as it is.
TEST(Text, AToolTipBreaksOnlyBetweenWholeCharacters)
{
    for (const QString& text :
         {QString("e\u0301").repeated(150), QString("\U0001F600").repeated(150), QString("W \u0301").repeated(60)})
    {
        QString wrapped = PlainToolTip(text);
        wrapped = wrapped.sliced(wrapped.indexOf(u'>') + 1).chopped(4);
        ASSERT_TRUE(wrapped.contains(QChar::LineSeparator)) << "not wrapped";
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
        qsizetype at = 0;
        for (const QStringView line : QStringView(wrapped).split(QChar::LineSeparator))
        {
            at += line.size();
            characters.setPosition(at);
            EXPECT_TRUE(characters.isAtBoundary()) << at;
        }
        EXPECT_EQ(QString(wrapped).remove(QChar::LineSeparator), text);
    }
}

// What a no-break space joins stays on one line, as the "(IP, MAC)" after a long name of the tree's tool tip.
TEST(Text, AToolTipBreaksNoLineAtANoBreakSpace)
{
    const QString pair = "(10.20.1.11,\u00A002:4C:42:00:00:0B)";
    // A character longer each time, so that a break comes to every place of the pair, whatever the font.
    for (int length = 1; length <= 160; ++length)
    {
        const QString wrapped = PlainToolTip(QString(length, 'W') + ' ' + pair);
        ASSERT_TRUE(length < 100 || wrapped.contains(QChar::LineSeparator)) << "not wrapped";
        EXPECT_TRUE(wrapped.contains(pair)) << length;
    }
}

TEST(Text, TimeHasSecondsAndNoZoneInEveryLocale)
{
    for (const auto& [locale, text] : {std::pair{"C", "15:04:05"}, {"de_DE", "15:04:05"}, {"en_US", "3:04:05 PM"}})
    {
        QLocale::setDefault(QLocale(locale));
        EXPECT_EQ(TimeText({15, 4, 5}).simplified(), text) << locale;
    }
    QLocale::setDefault(QLocale::system());
}

TEST(TextEdit, LimitCountsBytesAndBindsTypingOnly)
{
    TTextEdit edit(4);
    Type(edit, "aü€b😀cd");
    EXPECT_EQ(edit.Bytes(), "aüb");

    edit.SetBytes("K\xFChlraum");
    EXPECT_EQ(edit.text(), "Kühlraum");
    edit.setCursorPosition(3);
    QTest::keyClicks(&edit, "h");
    EXPECT_EQ(edit.Bytes(), "K\xFChlraum");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.Bytes(), "Külraum");

    edit.selectAll();
    edit.insert("pasted text");
    EXPECT_EQ(edit.Bytes(), "past");
}

TEST(Controls, FillingIsNotAnEditAndAnUnlistedCodeIsNoChoice)
{
    int edits = 0;
    auto* combo = new TComboBox({{1, "Low"}, {4, "High"}}, [&] { ++edits; });
    auto* spin = new TSteppedSpinBox(0, 61440, 4096);
    spin->OnEdited([&] { ++edits; });
    QWidget page;
    Form{{"&Level:", combo}, {"&Priority:", spin}}.Fill(&page);

    combo->SetCode(3);
    spin->SetValue(4096);
    EXPECT_EQ(TextOf(page, "Level"), "");
    EXPECT_EQ(combo->Code(), 3);
    EXPECT_EQ(edits, 0);

    Choose(page, "Level", "High");
    EXPECT_EQ(combo->Code(), 4);
    EXPECT_EQ(edits, 1);
    Type(page, "Priority", "9000");
    EXPECT_EQ(spin->value(), 8192);
    EXPECT_EQ(spin->text(), "8192");
}

TEST(Layout, LabelsNameAndFollowTheirFieldsAndTabGoesInReadingOrder)
{
    auto* apply = Button("&Apply", TPicture::Accept);
    auto* ports = new TPortChecks("Members");
    auto* mac = new TMacEdit;
    auto* server = new TIpEdit;
    QWidget page;
    Column{Group{"Time", Form{{"&Server:", Row{server, "(optional)"}}}}, Row{"&MAC:", mac}, ports, Buttons{apply}}.Fill(
        &page);
    ports->SetPorts({{0, "G1"}, {31, "G2"}, {32, "G3"}});
    page.show();

    Type(page, "Server", "10.1");
    Type(page, "MAC", "001e94AABBCCDD");
    EXPECT_EQ(server->Ip(), 0x0A000001U);
    EXPECT_EQ(MacText(mac->Mac().value()), "00:1E:94:AA:BB:CC");
    Click(page, "G2");
    Click(page, "G3");
    EXPECT_EQ(ports->Mask(), 0x80000000U);

    server->setFocus();
    for (const QWidget* next :
         std::initializer_list<QWidget*>{mac, ports->Box(0), ports->Box(31), ports->Box(32), apply})
    {
        QTest::keyClick(page.focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(page.focusWidget(), next);
    }

    server->setEnabled(false);
    mac->hide();
    EXPECT_FALSE(Find<QLabel>(page, "Server").isEnabled());
    EXPECT_FALSE(Shows(page, "MAC"));
}
