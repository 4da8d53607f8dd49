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

TEST(NameValueFile, MarksAloneOrRepeatedAndDamagedUtf16KeepEveryReadableLineThroughASave)
{
    const auto le = [](std::u16string_view text) {
        std::string bytes;
        for (const char16_t unit : text)
            bytes.append({char(unit & 0xFF), char(unit >> 8)});
        return bytes;
    };
    const std::pair<std::string, std::string> files[] = {
        {"\xEF\xBB\xBF", ""},
        {"\xFF\xFE", ""},
        {"\xFE\xFF", ""},
        {"\xEF\xBB\xBF\xEF\xBB\xBF\x61=1\nb=2", "12"},
        {le(u"\uFEFF\uFEFFa=1\r\nb=2"), "12"},
        {le(u"\uFEFFa=1\r\nb=2") + "!", "12"},                   // odd length
        {le(u"\uFEFFa=1\r\nc=\xD800\r\nb=2\r\nd=\xDC00"), "12"}, // unpaired surrogates
    };
    for (const auto& [bytes, values] : files)
    {
        const TNameValueFile file(bytes);
        const TNameValueFile saved(file.Text());
        EXPECT_EQ(file.Value("a") + file.Value("b"), values) << testing::PrintToString(bytes);
        EXPECT_EQ(saved.Value("a") + saved.Value("b"), values) << testing::PrintToString(bytes);
        EXPECT_EQ(saved.Text(), file.Text()) << testing::PrintToString(bytes);
    }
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
