// Keeps a page from switching its redundancy function on while the current device runs another.
#pragma once

#include "protocol/sessions/Rings.h"

class TRedundancyGuard
{
public:
    // One of the types of TPropertyRedundancy.
    explicit TRedundancyGuard(int ownType) : m_OwnType(ownType) {}

    // Called at each fill. A device whose type could not be read counts as running nothing.
    void Follow(const Intp::TDevice* device);
    // Tells the operator when it refuses.
    bool AllowsSwitchingOn() const;

private:
    int m_OwnType;
    int m_RunningType = Intp::TPropertyRedundancy::None;
};
