#include "app/files/NameValueFile.h"

#include "app/files/FileText.h"

#include <gmock/gmock.h>

TEST(NameValueFile, FirstLineOfANameWinsInAnyCaseAndNothingIsTrimmed)
{
    const TNameValueFile file("\xEF\xBB\xBFNAME0= a=b \r\nname0=second\nbare\r spaced=1\nlast=end");

    EXPECT_EQ(file.Value("Name0"), " a=b ");
    EXPECT_EQ(file.Value("bare"), "");
    EXPECT_EQ(file.Value("spaced"), "");
    EXPECT_EQ(file.Value("last"), "end");
}

TEST(NameValueFile, SettingTouchesOnlyTheLinesOfThatName)
{
    TNameValueFile file("gone=1\n; caf\xE9\n\nPERIOD=5\nGONE=2\nperiod=6\n");

    file.SetValue("gone", "");
    file.SetValue("Period", "7");
    file.SetValue("folder", "/a\nstartload=1");

    EXPECT_EQ(file.Text(), "; caf\xE9\r\n\r\nPeriod=7\r\nperiod=6\r\nfolder=/astartload=1\r\n");
}

TEST(NameValueFile, IntegersAreWholeAndFit32Bits)
{
    const std::pair<const char*, int> good[] = {{"010", 10}, {" +7 ", 7},        {"-2147483648", INT_MIN},
                                                {"$1f", 31}, {"0X8017", 0x8017}, {"0xFFFFFFFF", -1}};
    for (const auto& [text, value] : good)
        EXPECT_EQ(ParseInteger(text), value) << text;
    for (const char* text : {"", "-", "--1", "0x", "1.5", "12a", "1 2", "2147483648", "0x100000000"})
        EXPECT_EQ(ParseInteger(text), std::nullopt) << text;
}
