// The text format of "Setting.ini" and "devices.dev": lines of a name, "=" and a value, without sections.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Names match in any case, the first matching line wins and nothing is trimmed. Lines that are not set stay as they
// are, in their place.
class TNameValueFile
{
public:
    TNameValueFile() = default;
    // A file that opens with a byte-order mark is read in the encoding that the mark names.
    explicit TNameValueFile(std::string_view file);

    // Nothing when the file is missing or cannot be read.
    static std::optional<TNameValueFile> Load(const std::filesystem::path& path);

    // Empty for a name that no line has.
    std::string Value(std::string_view name) const;
    std::optional<int> Integer(std::string_view name) const;

    // Rewrites the name's line or appends one. An empty value removes the name instead.
    void SetValue(std::string_view name, std::string_view value);

    // Every line, each ended by CR LF.
    std::string Text() const;

private:
    void IndexLines();

    std::vector<std::string> m_Lines;
    std::unordered_map<std::string, std::size_t> m_FirstLine; // by lower-case name
};
