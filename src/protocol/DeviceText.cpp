#include "protocol/DeviceText.h"

#include <bit>
#include <charconv>
#include <cstdint>

namespace Intp
{
namespace
{

constexpr uint32_t ReplacementCharacter = 0xFFFD;

bool IsHighSurrogate(uint32_t code)
{
    return code >= 0xD800 && code < 0xDC00;
}

bool IsLowSurrogate(uint32_t code)
{
    return code >= 0xDC00 && code < 0xE000;
}

std::string ToUtf8(uint32_t code)
{
    if (code > 0x10FFFF || IsHighSurrogate(code) || IsLowSurrogate(code))
        code = ReplacementCharacter;
    const auto lead = [code](uint32_t marker, int shift) { return static_cast<char>(marker | code >> shift); };
    const auto next = [code](int shift) { return static_cast<char>(0x80 | (code >> shift & 0x3F)); };
    if (code == 0)
        return {};
    if (code < 0x80)
        return {lead(0, 0)};
    if (code < 0x800)
        return {lead(0xC0, 6), next(0)};
    if (code < 0x10000)
        return {lead(0xE0, 12), next(6), next(0)};
    return {lead(0xF0, 18), next(12), next(6), next(0)};
}

struct TReference
{
    size_t Size = 0;
    uint32_t Code = 0;
};

// The reference that a text opens with: size 0 when there is none, code 0 when it holds no number.
TReference LeadingReference(std::string_view text)
{
    const size_t end = text.find(';');
    if (!text.starts_with("&#") || end == std::string_view::npos)
        return {};
    uint32_t code = 0;
    const char* const last = text.data() + end;
    const bool isNumber = std::from_chars(text.data() + 2, last, code).ptr == last;
    return {end + 1, isNumber ? code : 0};
}

// Beyond U+FFFF a character may come as two references, one for each UTF-16 unit.
TReference LeadingCharacter(std::string_view text)
{
    const TReference first = LeadingReference(text);
    const TReference second = LeadingReference(text.substr(first.Size));
    if (!IsHighSurrogate(first.Code) || !IsLowSurrogate(second.Code))
        return first;
    return {first.Size + second.Size, 0x10000 + ((first.Code & 0x3FF) << 10 | (second.Code & 0x3FF))};
}

} // namespace

std::string_view CutText(std::string_view text, size_t limit)
{
    if (text.size() <= limit)
        return text;
    const auto leadingOnes = [text](size_t at) { return static_cast<size_t>(std::countl_one<uint8_t>(text[at])); };
    size_t start = limit;
    while (start > 0 && leadingOnes(start) == 1)
        --start;
    const bool splitsCharacter = leadingOnes(start) <= 4 && start + leadingOnes(start) > limit;
    return text.substr(0, splitsCharacter ? start : limit);
}

std::string DecodeCharRefs(std::string text)
{
    // Every round shortens the text.
    for (;;)
    {
        const size_t start = text.find("&#");
        const size_t end = text.find(';');
        if (end == std::string::npos || end < start)
            return text;
        const TReference found = LeadingCharacter(std::string_view(text).substr(start));
        const std::string reference = text.substr(start, found.Size);
        const std::string character = ToUtf8(found.Code);
        for (size_t at = start; at != std::string::npos; at = text.find(reference, at + character.size()))
            text.replace(at, reference.size(), character);
    }
}

} // namespace Intp
