// The words for a port's codes, which pages and front panels share.
#pragma once

#include "ui/Controls.h"

inline QString PortTypeText(int type)
{
    return Ui::TChoices{"N/A", "1000TX", "1GFiber", "1GFiber", "100TX", "100FX", "100FX", "SFP", "GBIC", "1GTX/SFP"}
        .TextOf(type);
}

// Devices may also report code 7, which has no name.
inline Ui::TChoices SpeedDuplexChoices()
{
    return {"Auto Negotiation", "1G Full", "1G Half", "100 Full", "100 Half", "10 Full", "10 Half"};
}
