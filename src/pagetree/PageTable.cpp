#include "pagetree/PageTable.h"

// Front panels
#include "pages/system/banners/DynamicBanners.h"
#include "pages/system/banners/WirelessBanners.h"

// Login list and the devices' own web pages

// Backup, restore and upgrade

// System
#include "pages/system/ModuleBasicsDefault.h"
#include "pages/system/ModuleBasicsIPConf.h"
#include "pages/system/ModuleBasicsPassword.h"

// Ports and trunks

// VLANs

// QoS and multicast

// Monitoring and PoE

// Rings and spanning trees

// Security

// SNMP and warnings

namespace
{

template <class TPage>
TPageClass Row(std::string_view name)
{
    return {name, []() -> std::unique_ptr<TModule> { return std::make_unique<TPage>(); }};
}

} // namespace

std::span<const TPageClass> PageTable()
{
    // One line per class, as in: Row<TModuleBasics>("TModuleBasics"),
    static const std::vector<TPageClass> table{
        // Front panels
        Row<TModuleBannerDynamic>("TModuleBannerDynamic"), Row<TModuleBannerDynamic2>("TModuleBannerDynamic2"),
        Row<TModuleBannerFalmadge>("TModuleBannerFalmadge"), Row<TModuleBannerGorrish>("TModuleBannerGorrish"),
        Row<TModuleBannerAPDynamic>("TModuleBannerAPDynamic"), Row<TModuleBannerARDynamic>("TModuleBannerARDynamic"),

        // Login list and the devices' own web pages

        // Backup, restore and upgrade

        // System
        Row<TModuleBasicsIPConf>("TModuleBasicsIPConf"), Row<TModuleBasicsIPConf2>("TModuleBasicsIPConf2"),
        Row<TModuleBasicsPassword>("TModuleBasicsPassword"), Row<TModuleBasicsDefault>("TModuleBasicsDefault"),

        // Ports and trunks

        // VLANs

        // QoS and multicast

        // Monitoring and PoE

        // Rings and spanning trees

        // Security

        // SNMP and warnings
    };
    return table;
}

std::string_view BannerClassOf(int bannerCode)
{
    switch (bannerCode)
    {
    case 4:
        return "TModuleBannerGorrish";
    case 6:
        return "TModuleBannerDynamic2";
    case 7:
        return "TModuleBannerAPDynamic";
    case 8:
        return "TModuleBannerARDynamic";
    case 9:
        return "TModuleBannerFalmadge";
    default:
        return "TModuleBannerDynamic";
    }
}
