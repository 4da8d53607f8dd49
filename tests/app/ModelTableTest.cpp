#include "app/ModelTable.h"

#include "ProgramFiles.h"
#include "protocol/DeviceType.h"

#include <QStringEncoder>

using Intp::TDeviceType;

namespace
{

class ModelTable : public TProgramFiles
{
protected:
    ~ModelTable() override { TDeviceType::RegisterDefault(); }

    static std::string Row(int row, const QString& id)
    {
        return QString("NAME%1=Model %1\nPortNum%1=8\nTrunkGroupNum%1=4\nTrunkMemberNum%1=3\nSmtpRecipientNum%1=6\n"
                       "SecureIpNum%1=10\nSnmpCommunityNum%1=2\nTagVidNum%1=256\nBanner%1=7\nType%1=$117\nID%1=%2\n")
            .arg(row)
            .arg(id)
            .toStdString();
    }

    static bool Load(const std::string& text) { return LoadModelTable(Write("devices.dev", text).toStdString()); }
};

} // namespace

TEST_F(ModelTable, RowsBecomeTypesKnownByTheirIdentifierAsWrittenAndInLowerCase)
{
    ASSERT_TRUE(Load(Row(1, "abc") + Row(0, "ABC") + Row(2, "def") + "devicenum=3"));

    const TDeviceType& type = TDeviceType::At(1);
    EXPECT_EQ(type.Name, "Model 0");
    EXPECT_THAT((std::vector{type.PortNum, type.TrunkGroupNum, type.TrunkMemberNum, type.SmtpRecipientNum,
                             type.SecureIpNum, type.SnmpCommunityNum, type.TagVidNum, type.Banner, type.Type}),
                testing::ElementsAre(8, 4, 3, 6, 10, 2, 256, 7, 0x117));
    EXPECT_EQ(type.PidList.size(), 2U);
    EXPECT_EQ(TDeviceType::At(2).PidList.size(), 0U); // the earlier row already holds "abc"
    EXPECT_EQ(TDeviceType::At(3).PidList.size(), 1U);
}

TEST_F(ModelTable, ATableSavedInUtf16Loads)
{
    const QString text = QString::fromStdString(Row(0, "abc") + "devicenum=1");
    ASSERT_TRUE(Load(
        QByteArray(QStringEncoder(QStringConverter::Utf16LE, QStringEncoder::Flag::WriteBom)(text)).toStdString()));
    EXPECT_EQ(TDeviceType::At(1).Name, "Model 0");
}

TEST_F(ModelTable, AMissingFileOrIntegerFailsTheLoad)
{
    EXPECT_FALSE(LoadModelTable(m_Folder.filePath("devices.dev").toStdString()));
    for (const char* start : {"", "devicenum=-1\n", "devicenum=2147483647\n", "devicenum=1\nTagVidNum0=many\n"})
        EXPECT_FALSE(Load(start + Row(0, "abc"))) << start;
    EXPECT_TRUE(Load("devicenum=0"));
}
