// Texts of devices are bytes, usually UTF-8; this unit cuts and unescapes them.
#pragma once

#include <string>
#include <string_view>

namespace Intp
{

// At most this many bytes of a text, without splitting a UTF-8 character.
std::string_view CutText(std::string_view text, size_t limit);

// Replaces decimal character references such as "&#228;" by UTF-8. It stops at a ";" that precedes the first "&#".
std::string DecodeCharRefs(std::string text);

} // namespace Intp
