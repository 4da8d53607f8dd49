#include "app/files/FileText.h"

#include "netutil/AtomicFile.h"
#include "netutil/RegularFile.h"

#include <QByteArray>

#include <charconv>
#include <cstdint>
#include <utility>

namespace
{

bool SkipPrefix(std::string_view& text, std::string_view prefix)
{
    const bool found = text.starts_with(prefix);
    if (found)
        text.remove_prefix(prefix.size());
    return found;
}

} // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path)
{
    return ReadRegularFile(path, LargestTextFile);
}

bool WriteWholeFile(const std::filesystem::path& path, std::string_view text)
{
    TAtomicFile file(path);
    return file.Write(text) && file.Commit();
}

std::optional<int> ParseInteger(std::string_view text)
{
    const std::string trimmed = QByteArray(text.data(), std::ssize(text)).trimmed().toLower().toStdString();
    std::string_view digits = trimmed;
    const bool negative = SkipPrefix(digits, "-");
    if (!negative)
        SkipPrefix(digits, "+");
    const bool hexadecimal = SkipPrefix(digits, "$") || SkipPrefix(digits, "0x");

    std::uint32_t magnitude = 0;
    const char* last = digits.data() + digits.size();
    const auto [end, error] = std::from_chars(digits.data(), last, magnitude, hexadecimal ? 16 : 10);
    if (error != std::errc() || end != last)
        return std::nullopt;

    const std::int64_t value = negative ? -std::int64_t{magnitude} : std::int64_t{magnitude};
    if (!hexadecimal && !std::in_range<int>(value))
        return std::nullopt;
    return static_cast<int>(value);
}

std::string LowerCase(std::string_view text)
{
    return QByteArray(text.data(), std::ssize(text)).toLower().toStdString();
}
