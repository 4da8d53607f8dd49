// A settings, model, device-list or filter file with any damage is refused or read, and what was read can be saved
// and read again.
#include "app/ModelTable.h"
#include "app/devicelist/DeviceListFile.h"
#include "app/files/FileText.h"
#include "app/filter/FilterFile.h"
#include "app/settings/Settings.h"
#include "protocol/DeviceType.h"
#include "ui/ProgramFolder.h"

#include <QTemporaryDir>
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdlib>

namespace
{

using TPath = std::filesystem::path;

void Require(bool holds)
{
    if (!holds)
        std::abort();
}

void UseSettings(const TPath&)
{
    const TSettings settings = LoadSettings();
    Require(settings.Status.Period > 0 && settings.Status.Timeout > 0 && settings.Scan.DailyTime.isValid());
    Require(settings.Port >= TSettings::MinPort && settings.Port <= TSettings::MaxPort);
    Require(settings.Syslog.Threshold >= TSyslogSettings::MinThreshold);
    Require(SaveSettings(settings, [](const QString&, const QString&) { std::abort(); }));

    const TSettings again = LoadSettings();
    Require(again.Port == settings.Port && again.Scan.DailyTime == settings.Scan.DailyTime);
    Require(again.Pages.FactoryPassword == settings.Pages.FactoryPassword);
}

void UseModelTable(const TPath& path)
{
    LoadModelTable(path);
    // No row may take the place of the built-in type.
    Require(Intp::TDeviceType::At(Intp::TDeviceType::Unknown).PidList.empty());
}

void UseDeviceList(const TPath& path)
{
    const auto devices = ReadDeviceList(path);
    if (!devices)
        return;
    Require(WriteDeviceList(path, *devices));
    Require(std::ranges::equal(ReadDeviceList(path).value(), *devices, {}, MakeFindReply, MakeFindReply));
}

void UseFilter(const TPath& path)
{
    const auto filter = Filter::ReadFilterFile(path);
    if (!filter)
        return;
    Require(Filter::WriteFilterFile(path, *filter));
    const Filter::TFilterFile again = Filter::ReadFilterFile(path).value();
    Require(!filter->Method || again.Method == filter->Method);
    Require(!filter->Destinations || again.Destinations == filter->Destinations);
}

const struct
{
    const char* Name;
    void (*Use)(const TPath&);
    const char* GoodText;
} Files[] = {
    {"Setting.ini", UseSettings,
     "Period=5\r\nTimeOut=$10\r\nBeepAlarm=1\r\nFileName=a.wav\r\nsyslogsavenum=100\r\nscantime=1:02:03 PM\r\n"
     "autologouttime=30\r\nintpport=1638\r\nLinuxLoginKey=7\r\nLinuxLoginRotation=3\r\nFactoryPassword=x\r\n"},
    {"devices.dev", UseModelTable,
     "devicenum=1\nName0=A\nID0=A-1\nPortNum0=8\nTrunkGroupNum0=4\nTrunkMemberNum0=4\nSmtpRecipientNum0=6\n"
     "SecureIpNum0=10\nSnmpCommunityNum0=4\nTagVidNum0=256\nBanner0=1\nType0=5\n"},
    {"list.xml", UseDeviceList,
     R"(<?xml version="1.0"?><Config><Devices><Device MacAddr="02:00:00:00:00:01" Type="-7" Address="10.0.0.1"/>)"
     R"(<Device Type="$1F"/></Devices></Config>)"},
    {"filter.xml", UseFilter,
     R"(<Config><Discovery><Method>2</Method><Address>10.0.0.1</Address><Mask>255.0.0.0</Mask>)"
     R"(<Range_Checked>1</Range_Checked><BeginAddr>10.0.0.1</BeginAddr><EndAddr>10.0.0.9</EndAddr>)"
     R"(<Destinations><Destination IP="10.1.0.1"/></Destinations></Discovery></Config>)"},
};

} // namespace

// Chance would seldom make a file that gets past the first checks. So the input is a list of edits to a good one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QTemporaryDir folder;
    Ui::SetProgramFolder(folder.path());

    FuzzedDataProvider input(data, size);
    const auto& file = Files[input.ConsumeIntegralInRange<size_t>(0, std::size(Files) - 1)];
    std::string text = file.GoodText;
    while (input.remaining_bytes() > 0)
    {
        const auto at = input.ConsumeIntegralInRange<size_t>(0, text.size());
        const auto length = input.ConsumeIntegral<uint8_t>();
        text.replace(at, length, input.ConsumeRandomLengthString());
    }

    const TPath path = Ui::ProgramFile(file.Name).toStdString();
    Require(WriteWholeFile(path, text));
    file.Use(path);
    return 0;
}
