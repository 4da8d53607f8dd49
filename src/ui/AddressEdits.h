// Fields for addresses. They accept any text, since each page has its own words for a wrong one.
#pragma once

#include "ui/Controls.h"

#include <array>
#include <cstdint>

namespace Ui
{

class TIpEdit : public TTextEdit
{
public:
    TIpEdit() : TTextEdit(15) {}

    void SetIp(uint32_t ip);
    // Nothing if the text is no address.
    std::optional<uint32_t> Ip() const;
};

// Twelve hexadecimal digits without separators.
class TMacEdit : public TTextEdit
{
public:
    TMacEdit() : TTextEdit(12) {}

    void SetMac(const std::array<uint8_t, 6>& mac);
    // Nothing if the text is no address.
    std::optional<std::array<uint8_t, 6>> Mac() const;
};

} // namespace Ui
