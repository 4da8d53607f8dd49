// The banners of switches that compose their front from the port count of the current device.
#pragma once

#include "pages/system/banners/Banner.h"
#include "pages/system/banners/PortHints.h"
#include "pages/system/banners/PortLayout.h"

namespace Banners
{

enum class TLedScheme
{
    First,  // 0 not fitted, 1 off, 2 green, 3 orange, 4 and 5 the same blinking
    Second, // 0 off, 1 green, 2 orange, 3 blinking green
};

class TDynamicBanner : public TBanner
{
protected:
    struct TDescription
    {
        TPortOrder Order;
        TLedScheme Scheme;
        std::optional<std::string_view> ModelWithoutPowerLed = {}; // its first LED is off, whatever it reports
    };

    explicit TDynamicBanner(const TDescription& description);

private:
    void Build(Ui::Row& heading, Ui::Row& boxes) final;
    void Forget() final;
    void UpdateStatus(Intp::TDevice* device) final;
    void UpdateLeds(const Intp::TDevice& device);

    const TDescription m_Description;
    TPortHints m_Hints;
    std::vector<TLed> m_Leds; // kept, because a code outside the scheme leaves an LED its colour
};

} // namespace Banners

// The banner of every model that has none of its own.
struct TModuleBannerDynamic final : Banners::TDynamicBanner
{
    TModuleBannerDynamic();
};

struct TModuleBannerDynamic2 final : Banners::TDynamicBanner
{
    TModuleBannerDynamic2();
};

struct TModuleBannerFalmadge final : Banners::TDynamicBanner
{
    TModuleBannerFalmadge();
};

// LEDs only.
struct TModuleBannerGorrish final : Banners::TDynamicBanner
{
    TModuleBannerGorrish();
};
