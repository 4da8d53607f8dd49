// What the pages that name servers share among their controls.
#pragma once

#include "ui/AddressEdits.h"

#include <limits>

// For a text that is cut to its field only when it is sent.
constexpr int NoTypingLimit = std::numeric_limits<int>::max();

// The address of a server or a management station. When the operator leaves it, it shows how its text was understood.
class TServerIpEdit : public Ui::TIpEdit
{
public:
    // 255.255.255.255 for a text that is no address.
    uint32_t Address() const { return Ip().value_or(0xFFFFFFFF); }
    bool IsValid() const;

protected:
    void focusOutEvent(QFocusEvent* event) override;
};
