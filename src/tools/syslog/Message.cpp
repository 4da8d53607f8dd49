#include "tools/syslog/Message.h"

#include "ui/Text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace Syslog
{
namespace
{

constexpr int LocalUse = 16;
constexpr int ErrorSeverity = 3;
constexpr int WarningSeverity = 4;
constexpr int SeverityCount = 8;

// Each step is false when the text does not go on as expected.
class TCursor
{
public:
    explicit TCursor(std::string_view text) : m_Rest(text) {}

    std::string_view Rest() const { return m_Rest; }

    bool Skip(size_t count)
    {
        if (count > m_Rest.size())
            return false;
        m_Rest.remove_prefix(count);
        return true;
    }

    bool Take(std::string_view expected) { return m_Rest.starts_with(expected) && Skip(expected.size()); }

    bool SkipPast(char mark)
    {
        const size_t at = m_Rest.find(mark);
        return at != std::string_view::npos && Skip(at + 1);
    }

    // Reads as atoi does, so no digits are 0. Nothing for a number that is negative or too large.
    std::optional<int> PeekNumber() const
    {
        TCursor number(m_Rest);
        number.Skip(m_Rest.find_first_not_of(" \t\n\v\f\r"));
        const bool hasMinus = !number.Take("+") && number.Take("-");
        const std::string_view digits = number.m_Rest.substr(0, number.m_Rest.find_first_not_of("0123456789"));
        int value = 0;
        const auto error = std::from_chars(digits.data(), digits.data() + digits.size(), value).ec;
        if (error == std::errc::result_out_of_range || (hasMinus && value != 0))
            return std::nullopt;
        return value;
    }

    bool SkipNumber(size_t width) { return PeekNumber() && Skip(width); }

private:
    std::string_view m_Rest;
};

std::optional<int> TakePriority(TCursor& in)
{
    const auto priority = in.Take("<") ? in.PeekNumber() : std::nullopt;
    return priority && in.SkipPast('>') ? priority : std::nullopt;
}

// "Jan  5 10:20:30 ". Its values are of no use: a device's clock is often not set.
bool SkipTimestamp(TCursor& in)
{
    constexpr std::string_view Months[] = {"Jan ", "Feb ", "Mar ", "Apr ", "May ", "Jun ",
                                           "Jul ", "Aug ", "Sep ", "Oct ", "Nov ", "Dec "};
    if (std::ranges::none_of(Months, [&](std::string_view month) { return in.Take(month); }))
        return false;
    const size_t dayWidth = in.Take(" ") ? 1 : 2;
    return in.SkipNumber(dayWidth) && in.Take(" ") && in.SkipNumber(2) && in.Take(":") && in.SkipNumber(2) &&
           in.Take(":") && in.SkipNumber(2) && in.Take(" ");
}

} // namespace

bool Parse(std::string_view text, TSyslogListNode& out)
{
    text = text.substr(0, text.find('\0'));
    TCursor in(text);
    const auto priority = TakePriority(in);
    const bool isGood = priority && SkipTimestamp(in) && in.SkipPast(' ');
    const bool trustsPriority = isGood || (priority && *priority / SeverityCount <= LocalUse);
    out.Facility = trustsPriority ? *priority / SeverityCount : LocalUse;
    out.Severity = trustsPriority ? *priority % SeverityCount : ErrorSeverity;
    out.Message = Ui::FromDevice(isGood ? in.Rest() : text);
    return isGood;
}

const char* GetFacilityName(int code)
{
    static constexpr std::array Names{"kernel messages",
                                      "user-level messages",
                                      "mail system",
                                      "system daemons",
                                      "security/authorization messages",
                                      "messages generated internally by syslog",
                                      "line printer subsystem",
                                      "network news subsystem",
                                      "UUCP subsystem",
                                      "clock daemon",
                                      "security/authorization messages",
                                      "FTP daemon",
                                      "NTP subsystem",
                                      "log audit",
                                      "log alert",
                                      "clock daemon",
                                      "local use"};
    return Names[size_t(std::clamp(code, 0, LocalUse))];
}

const char* GetSeverityName(int code)
{
    static constexpr std::array Names{"Emergency", "Alert",  "Critical",      "Error",
                                      "Warning",   "Notice", "Informational", "Debug"};
    return code >= 0 && code < SeverityCount ? Names[size_t(code)] : nullptr;
}

Ui::TPicture SeverityPicture(int code)
{
    if (code == WarningSeverity)
        return Ui::TPicture::Warning;
    return code < WarningSeverity ? Ui::TPicture::Error : Ui::TPicture::Information;
}

} // namespace Syslog
