#include "app/files/NameValueFile.h"

#include "app/files/FileText.h"

#include <QByteArray>
#include <QStringDecoder>

#include <algorithm>

namespace
{

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

// Some editors save with a byte-order mark, in UTF-16 as well. The lines are held, and so written, as UTF-8 without
// one. A file without a mark stays byte for byte, since its lines may be in another code page.
std::string Decoded(std::string_view text)
{
    const QByteArrayView bytes(text.data(), std::ssize(text));
    const auto encoding = QStringConverter::encodingForData(bytes);
    if (!encoding)
        return std::string(text);
    std::string decoded = *encoding == QStringConverter::Utf8 ? std::string(text)
                                                              : QString(QStringDecoder(*encoding)(bytes)).toStdString();
    // A mark written twice would hide the first line until a save wrote it out without the first mark.
    std::string_view lines = decoded;
    while (lines.starts_with(Utf8Mark))
        lines.remove_prefix(Utf8Mark.size());
    return std::string(lines);
}

std::optional<std::string> NameOf(std::string_view line)
{
    const std::size_t separator = line.find('=');
    if (separator == std::string_view::npos)
        return std::nullopt;
    return LowerCase(line.substr(0, separator));
}

} // namespace

TNameValueFile::TNameValueFile(std::string_view file)
{
    const std::string decoded = Decoded(file);
    std::string_view text = decoded;
    while (!text.empty())
    {
        const std::size_t length = std::min(text.find_first_of("\r\n"), text.size());
        m_Lines.emplace_back(text.substr(0, length));
        text.remove_prefix(length);
        if (!text.empty())
            text.remove_prefix(text.starts_with("\r\n") ? 2 : 1);
    }
    IndexLines();
}

std::optional<TNameValueFile> TNameValueFile::Load(const std::filesystem::path& path)
{
    const auto text = ReadWholeFile(path);
    if (!text)
        return std::nullopt;
    return TNameValueFile(*text);
}

std::string TNameValueFile::Value(std::string_view name) const
{
    const auto line = m_FirstLine.find(LowerCase(name));
    return line == m_FirstLine.end() ? std::string() : m_Lines[line->second].substr(name.size() + 1);
}

std::optional<int> TNameValueFile::Integer(std::string_view name) const
{
    return ParseInteger(Value(name));
}

void TNameValueFile::SetValue(std::string_view name, std::string_view value)
{
    const std::string key = LowerCase(name);
    if (value.empty())
    {
        // Repeated lines go too, or the next of them would come into force.
        std::erase_if(m_Lines, [&](const std::string& line) { return NameOf(line) == key; });
        IndexLines();
        return;
    }

    const auto [entry, isNew] = m_FirstLine.try_emplace(key, m_Lines.size());
    if (isNew)
        m_Lines.emplace_back();
    std::string& line = m_Lines[entry->second];
    line = std::string(name).append("=").append(value);
    // A line break, which a folder name may hold, would turn the rest of the value into a setting of its own.
    std::erase_if(line, [](char c) { return c == '\r' || c == '\n'; });
}

std::string TNameValueFile::Text() const
{
    std::string text;
    for (const std::string& line : m_Lines)
        text.append(line).append("\r\n");
    return text;
}

void TNameValueFile::IndexLines()
{
    m_FirstLine.clear();
    for (std::size_t i = 0; i < m_Lines.size(); ++i)
        if (auto name = NameOf(m_Lines[i]))
            m_FirstLine.try_emplace(std::move(*name), i);
}
