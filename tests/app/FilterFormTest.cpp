#include "app/filter/FilterForm.h"

#include "ProgramFiles.h"
#include "uisupport/Operator.h"

#include <QTableView>

using namespace Operator;
using testing::ElementsAre;
using testing::SizeIs;

namespace
{

constexpr TIpMask Office{0xC0A8010A, 0xFFFFFF00};

class FilterForm : public TProgramFiles
{
protected:
    FilterForm() { m_Form.show(); }

    void AddRange(const QString& start, const QString& end)
    {
        Type(m_Form, "遠端IP位址", start);
        Type(m_Form, "指定範圍", end);
        Click(m_Form, "Add range");
    }

    TIpMaskList Targets()
    {
        TIpMaskList targets;
        m_Filter.GetTargets(targets);
        return targets;
    }

    Filter::TDiscoveryFilter m_Filter{[] { return TIpMaskList{Office}; }};
    TFilterForm m_Form{m_Filter};
    QTableView& m_List = Find<QTableView>(m_Form);
};

} // namespace

TEST_F(FilterForm, OnlyConfirmingPutsASubnetInForce)
{
    EXPECT_THAT(ItemsOf(m_Form, "位址"), ElementsAre("本機端全部子網域", "192.168.1.10/255.255.255.0"));
    EXPECT_FALSE(IsEnabled(m_Form, "遠端IP位址"));
    Screenshot(m_Form, "filter-local");
    Choose(m_Form, "位址", "192.168.1.10/255.255.255.0");
    Click(m_Form, "取消");
    EXPECT_TRUE(m_Filter.Accepts(0x0A000001));

    m_Form.show();
    EXPECT_EQ(TextOf(m_Form, "位址"), "本機端全部子網域");
    Choose(m_Form, "位址", "192.168.1.10/255.255.255.0");
    Click(m_Form, "確認");

    EXPECT_EQ(m_Form.result(), QDialog::Accepted);
    EXPECT_THAT(Targets(), ElementsAre(Office));
}

TEST_F(FilterForm, RemoteHostsAreAddedSortedAndDeleted)
{
    Click(m_Form, "遠端網域");
    Type(m_Form, "遠端IP位址", "127.0.0.1");
    Click(m_Form, "Add");
    EXPECT_THAT(m_Desktop.TakeTexts(), ElementsAre("不正確的IP格式!"));
    Type(m_Form, "遠端IP位址", "192.168.2.0");
    EXPECT_EQ(TextOf(m_Form, "指定範圍"), "192.168.3.255");
    Click(m_Form, "Add");
    AddRange("10.0.0.9", "10.0.0.11");
    EXPECT_FALSE(IsEnabled(m_Form, "刪除"));

    ClickHeader(m_List, "目標位址");
    ClickRow(m_List, "10.0.0.11");
    Screenshot(m_Form, "filter-remote");
    Click(m_Form, "刪除");

    EXPECT_THAT(RowTexts(m_List), ElementsAre("192.168.2.0", "10.0.0.10", "10.0.0.9"));
    EXPECT_FALSE(IsEnabled(m_Form, "刪除"));
    Click(m_Form, "確認");
    EXPECT_THAT(Targets(), ElementsAre(TIpMask{0xC0A80200, ~0U}, TIpMask{0x0A00000A, ~0U}, TIpMask{0x0A000009, ~0U}));
}

TEST_F(FilterForm, LargeRangesNeedConsentAndHugeOnesAreRefused)
{
    Click(m_Form, "遠端網域");
    for (const auto& [start, end] : {std::pair{"10.0.0.0", "10.1.0.0"}, {"10.0.0.2", "10.0.0.1"}, {"x", "0.0.0.9"}})
    {
        AddRange(start, end);
        EXPECT_THAT(m_Desktop.TakeTexts(), ElementsAre("不正確的IP範圍!")) << start;
    }

    AddRange("10.0.0.1", "10.0.0.64");
    m_Desktop.WillAnswer(Ui::TAnswer::Cancel);
    AddRange("10.0.0.1", "10.0.0.65");
    EXPECT_EQ(m_List.model()->rowCount(), 64);

    m_Desktop.WillAnswer(Ui::TAnswer::Ok);
    AddRange("10.0.0.0", "10.0.255.255");
    EXPECT_EQ(m_List.model()->rowCount(), 65536);
    EXPECT_THAT(m_Desktop.Texts(), SizeIs(2));
    m_List.selectAll();
    Click(m_Form, "刪除");
    EXPECT_FALSE(IsEnabled(m_Form, "清除"));
}

TEST_F(FilterForm, SavesAndLoadsItsControlsAndReportsFailures)
{
    Click(m_Form, "遠端網域");
    AddRange("10.0.0.1", "10.0.0.2");
    for (const char* name : {"Config.xml", "gone/Config.xml"})
    {
        m_Desktop.WillChoose(m_Folder.filePath(name));
        Click(m_Form, "儲存");
    }
    Click(m_Form, "清除");

    m_Desktop.WillChoose(Write("Primary.xml", "<Config><Discovery><Method>1</Method></Discovery></Config>"));
    Click(m_Form, "載入");
    EXPECT_FALSE(IsChecked(m_Form, "本機端網域") || IsChecked(m_Form, "遠端網域"));
    for (const QString& path : {m_Folder.filePath("Config.xml"), Write("Damaged.xml", "<Config>")})
    {
        m_Desktop.WillChoose(path);
        Click(m_Form, "載入");
    }

    EXPECT_THAT(m_Desktop.Texts(), ElementsAre("Failed to save config", "10.0.0.1\n10.0.0.2", "Failed to load config"));
    EXPECT_TRUE(IsChecked(m_Form, "遠端網域"));
    EXPECT_THAT(RowTexts(m_List), ElementsAre("10.0.0.1", "10.0.0.2"));
    EXPECT_EQ(m_Filter.GetSettings()->Method, Filter::TMethod::LocalSubnet);
}

TEST_F(FilterForm, LoadingManyDestinationsListsTheFirstInOneBoxWithTheirCount)
{
    Click(m_Form, "遠端網域");
    m_Desktop.WillAnswer(Ui::TAnswer::Ok);
    AddRange("10.0.0.1", "10.0.3.232");
    m_Desktop.WillChoose(m_Folder.filePath("Config.xml"));
    Click(m_Form, "儲存");
    Click(m_Form, "清除");
    m_Desktop.TakeTexts();

    m_Desktop.WillChoose(m_Folder.filePath("Config.xml"));
    Click(m_Form, "載入");

    const QStringList texts = m_Desktop.Texts();
    ASSERT_THAT(texts, SizeIs(1));
    const QStringList lines = texts.front().split('\n');
    ASSERT_THAT(lines, SizeIs(21));
    EXPECT_EQ(lines.front(), "10.0.0.1");
    EXPECT_EQ(lines[19], "10.0.0.20");
    EXPECT_EQ(lines.back(), "… 共 1000 筆");
    EXPECT_EQ(m_List.model()->rowCount(), 1000);
}

TEST_F(FilterForm, ALoadedFileOfUpToTwentyDestinationsIsListedWholeAndOneOfNoneShowsNoBox)
{
    const struct
    {
        int Count;
        qsizetype Lines;
        QString Last;
    } files[] = {{0, 0, {}}, {20, 20, "10.0.0.20"}, {21, 21, "… 共 21 筆"}};
    for (const auto& [count, lines, last] : files)
    {
        QString xml = "<Config><Discovery><Destinations>";
        for (int host = 1; host <= count; ++host)
            xml += QString(R"(<Destination IP="10.0.0.%1"/>)").arg(host);
        m_Desktop.WillChoose(Write("Config.xml", (xml + "</Destinations></Discovery></Config>").toStdString()));
        Click(m_Form, "載入");

        const QStringList texts = m_Desktop.TakeTexts();
        EXPECT_EQ(m_List.model()->rowCount(), count);
        ASSERT_THAT(texts, SizeIs(lines > 0)) << count;
        if (lines > 0)
        {
            EXPECT_THAT(texts.front().split('\n'), SizeIs(lines)) << count;
            EXPECT_TRUE(texts.front().endsWith("\n" + last)) << count;
        }
    }
}
