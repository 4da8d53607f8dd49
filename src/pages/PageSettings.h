// The stored settings that device pages read.
#pragma once

#include <functional>
#include <string>

struct TPageSettings
{
    static constexpr int DefaultUpgradeLimit = 5;

    // Whether the front panel is shown, and so whether the status monitor polls its lamps.
    bool StateBannerEnabled = true;

    // The web password of devices that still carry their factory name.
    std::string FactoryPassword = "tekvo";

    // The shared key that the 802.1X page offers until a device reports its own.
    std::string RadiusDefaultKey = "90817263";

    // How many devices "Fast Mode" upgrades at once. Each call reads the settings file, so an edit needs no restart.
    std::function<int()> ReadUpgradeLimit = [] { return DefaultUpgradeLimit; };
};
