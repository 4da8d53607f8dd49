#include "app/settings/Settings.h"

#include "app/files/FileText.h"
#include "app/files/NameValueFile.h"
#include "ui/Messages.h"
#include "ui/ProgramFolder.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace
{

constexpr std::string_view RunAtStartupKey = "runwinstart";

// An integer that is pulled into its range.
struct TClamped
{
    int& Value;
    int Min;
    int Max = std::numeric_limits<int>::max();
};

// An integer that counts as bad outside its range.
struct TChecked
{
    int& Value;
    int Min;
    int Max;
};

// The keys that the program both reads and writes, in the order in which it appends them.
void ForEachKey(TSettings& settings, const auto& key)
{
    key("Period", TClamped{settings.Status.Period, 1});
    key("TimeOut", TClamped{settings.Status.Timeout, 1});
    key("BeepAlarm", settings.Status.BeepAlarm);
    key("DefineFile", settings.Status.UseSoundFile);
    key("FileName", settings.Status.SoundFile);
    key("syslogautosave", settings.Syslog.AutoSave);
    key("syslogsavenum",
        TClamped{settings.Syslog.Threshold, TSyslogSettings::MinThreshold, TSyslogSettings::MaxThreshold});
    key("scanautocheck", settings.Scan.AutoScan);
    key("sacneveryhour", settings.Scan.EveryHour);
    key("scantime", settings.Scan.DailyTime);
    key("scansource", settings.Scan.SourceFolder);
    key("autologout", settings.AutoLogout);
    key("autologouttime",
        TClamped{settings.AutoLogoutTime, TSettings::MinAutoLogoutTime, TSettings::MaxAutoLogoutTime});
    key("syslogserver", settings.Syslog.ServerEnabled);
    key("startload", settings.StartLoad);
    key("startmini", settings.StartMinimized);
    key(RunAtStartupKey, settings.RunAtStartup);
    key("intpport", TChecked{settings.Port, TSettings::MinPort, TSettings::MaxPort});
    key("ClearDiscoveryList", settings.KeepDevicesOnDiscovery); // 1 means "do not clear"
    key("receieveSleepTime", settings.ReceiveSleepTime);
    key("sendSleepTime", settings.SendSleepTime);
    key("stateBanner", settings.Pages.StateBannerEnabled);
}

// The keys that only an editor writes.
void ForEachReadOnlyKey(TSettings& settings, const auto& key)
{
    key("LinuxLoginKey", settings.LinuxLogin.Key);
    key("LinuxLoginRotation", settings.LinuxLogin.Rotation);
    key("FactoryPassword", settings.Pages.FactoryPassword);
    key("RadiusDefaultKey", settings.Pages.RadiusDefaultKey);
}

void Read(const std::string& text, int& value)
{
    value = ParseInteger(text).value_or(value);
}

void Read(const std::string& text, bool& value)
{
    value = ParseInteger(text).value_or(value) != 0;
}

void Read(const std::string& text, TClamped number)
{
    number.Value = std::clamp(ParseInteger(text).value_or(number.Value), number.Min, number.Max);
}

void Read(const std::string& text, TChecked number)
{
    if (const auto value = ParseInteger(text); value && *value >= number.Min && *value <= number.Max)
        number.Value = *value;
}

void Read(const std::string& text, std::uint32_t& value)
{
    bool isDecimal = false;
    const std::uint32_t decimal = QByteArray::fromStdString(text).toUInt(&isDecimal);
    if (isDecimal)
        value = decimal;
    else if (const auto bits = ParseInteger(text))
        value = static_cast<std::uint32_t>(*bits);
}

void Read(const std::string& text, std::string& value)
{
    value = text;
}

void Read(const std::string& text, QString& value)
{
    value = QString::fromStdString(text);
}

// Files written under other regional formats may hold a date as well, and a half-day mark on either side.
void Read(const std::string& text, QTime& value)
{
    static const QRegularExpression clock(R"((?<!\d)(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?(?!\d))");
    static const QRegularExpression morning("a\\.?m|上午", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression afternoon("p\\.?m|下午", QRegularExpression::CaseInsensitiveOption);

    const QString written = QString::fromStdString(text);
    const QRegularExpressionMatch match = clock.match(written);
    int hour = match.captured(1).toInt();
    if (hour < 12 && written.contains(afternoon))
        hour += 12;
    else if (hour == 12 && written.contains(morning))
        hour = 0;
    const QTime time(hour, match.captured(2).toInt(), match.captured(3).toInt());
    if (match.hasMatch() && time.isValid())
        value = time;
}

std::string Text(int value)
{
    return std::to_string(value);
}

std::string Text(TClamped number)
{
    return Text(number.Value);
}

std::string Text(TChecked number)
{
    return Text(number.Value);
}

std::string Text(const QString& value)
{
    return value.toStdString();
}

std::string Text(QTime value)
{
    return Text(value.toString("HH:mm:ss"));
}

TNameValueFile LoadOrEmpty()
{
    return TNameValueFile::Load(SettingsPath()).value_or(TNameValueFile());
}

bool WriteSettings(TSettings settings)
{
    std::error_code error;
    auto file =
        std::filesystem::exists(SettingsPath(), error) ? TNameValueFile::Load(SettingsPath()) : TNameValueFile();
    // Replacing a file that cannot be read would lose the lines that only an editor writes.
    if (!file)
        return false;
    ForEachKey(settings, [&](std::string_view name, const auto& value) { file->SetValue(name, Text(value)); });
    return WriteWholeFile(SettingsPath(), file->Text());
}

} // namespace

std::filesystem::path SettingsPath()
{
    return Ui::ProgramFile("Setting.ini").toStdString();
}

TSettings LoadSettings()
{
    const TNameValueFile file = LoadOrEmpty();
    const auto read = [&](std::string_view name, auto&& value) {
        if (const std::string text = file.Value(name); !text.empty())
            Read(text, value);
    };

    TSettings settings;
    ForEachKey(settings, read);
    ForEachReadOnlyKey(settings, read);
    settings.Pages.ReadUpgradeLimit = [] {
        return LoadOrEmpty().Integer("ModuleBasicsUpgradeNum").value_or(TPageSettings::DefaultUpgradeLimit);
    };
    return settings;
}

bool SaveSettings(const TSettings& settings, decltype(Ui::ShowError) showError)
{
    const bool saved = WriteSettings(settings);
    if (!saved)
        showError("Failed to save settings", {});
    return saved;
}

bool ReadRunAtStartup()
{
    return LoadOrEmpty().Integer(RunAtStartupKey).value_or(1) != 0;
}
