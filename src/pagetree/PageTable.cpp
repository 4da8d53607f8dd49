#include "pagetree/PageTable.h"

// Front panels
#include "pages/system/banners/DynamicBanners.h"
#include "pages/system/banners/FixedBanners.h"
#include "pages/system/banners/WirelessBanners.h"

// Login list and the devices' own web pages
#include "pages/system/ModuleBasics.h"
#include "pages/system/web/ModuleWebPage.h"

// Backup, restore and upgrade
#include "pages/system/transfer/ModuleBasicsBackup.h"
#include "pages/system/transfer/ModuleBasicsReboot.h"
#include "pages/system/transfer/ModuleBasicsRestore.h"
#include "pages/system/transfer/ModuleBasicsUpgrade.h"
#include "pages/system/transfer/ModuleSave.h"

// System
#include "pages/system/DhcpPages.h"
#include "pages/system/ModuleAutoProvision.h"
#include "pages/system/ModuleBasicsDefault.h"
#include "pages/system/ModuleBasicsIPConf.h"
#include "pages/system/ModuleBasicsPassword.h"
#include "pages/system/ModuleBasicsSettings.h"
#include "pages/system/ModuleBasicsSntp.h"
#include "pages/system/OptionPages.h"

// Ports and trunks
#include "pages/switching/ModulePortAlias.h"
#include "pages/switching/ModulePortConfig.h"
#include "pages/switching/ModulePortLimit.h"
#include "pages/switching/ModulePortStatus.h"
#include "pages/switching/ModulePortTrunk2.h"
#include "pages/switching/ModulePortTrunk3.h"

// VLANs
#include "pages/switching/ModuleVlan.h"
#include "pages/switching/ModuleVlan8021qPort.h"
#include "pages/switching/ModuleVlanPortBased.h"
#include "pages/switching/ModuleVlanTable.h"

// QoS and multicast
#include "pages/switching/ModuleIgmp.h"
#include "pages/switching/ModuleIgmpTable.h"
#include "pages/switching/ModuleMVR.h"
#include "pages/switching/ModuleQos.h"
#include "pages/switching/ModuleQosTables.h"

// Monitoring and PoE
#include "pages/switching/ModuleLldp.h"
#include "pages/switching/ModuleMonitorEvent.h"
#include "pages/switching/ModuleMonitorMac.h"
#include "pages/switching/ModuleMonitorMirror.h"
#include "pages/switching/ModuleMonitorPort.h"
#include "pages/switching/ModuleMonitorSFP.h"
#include "pages/switching/ModulePOE.h"

// Rings and spanning trees
#include "pages/redundancy_security/ModuleCorvish.h"
#include "pages/redundancy_security/ModuleMSTPSetting.h"
#include "pages/redundancy_security/ModuleMSTPXstInfo.h"
#include "pages/redundancy_security/ModuleRedundancyFastRecovery.h"
#include "pages/redundancy_security/ModuleRedundancyRstp.h"
#include "pages/redundancy_security/ModuleRedundancyRstpInfo.h"
#include "pages/redundancy_security/ModuleRedundancyWistrel.h"
#include "pages/redundancy_security/MstpPortPages.h"
#include "pages/redundancy_security/RingPages.h"

// Security
#include "pages/redundancy_security/IpGuardPages.h"
#include "pages/redundancy_security/MacListPages.h"
#include "pages/redundancy_security/ModuleSecurity8021x.h"
#include "pages/redundancy_security/ModuleSecurityAcl.h"
#include "pages/redundancy_security/ModuleSecurityIP.h"
#include "pages/redundancy_security/ModuleSecurityMacAging.h"
#include "pages/redundancy_security/ModuleSecurityMultiFilter.h"
#include "pages/redundancy_security/PortModePages.h"

// SNMP and warnings
#include "pages/redundancy_security/ModuleWarningEvent.h"
#include "pages/redundancy_security/SnmpPages.h"
#include "pages/redundancy_security/SnmpV3Pages.h"
#include "pages/redundancy_security/WarningPages.h"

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
    static const std::vector<TPageClass> table{
        // Front panels
        Row<TModuleBannerGeneral>("TModuleBannerGeneral"),
        Row<TModuleBannerHollaby>("TModuleBannerHollaby"),
        Row<TModuleBannerJastrel>("TModuleBannerJastrel"),
        Row<TModuleBannerBrundel>("TModuleBannerBrundel"),
        Row<TModuleBannerCoskel>("TModuleBannerCoskel"),
        Row<TModuleBannerKeplund>("TModuleBannerKeplund"),
        Row<TModuleBannerDellomar>("TModuleBannerDellomar"),
        Row<TModuleBannerEbbrick>("TModuleBannerEbbrick"),
        Row<TModuleBannerDynamic>("TModuleBannerDynamic"),
        Row<TModuleBannerDynamic2>("TModuleBannerDynamic2"),
        Row<TModuleBannerFalmadge>("TModuleBannerFalmadge"),
        Row<TModuleBannerGorrish>("TModuleBannerGorrish"),
        Row<TModuleBannerAPDynamic>("TModuleBannerAPDynamic"),
        Row<TModuleBannerARDynamic>("TModuleBannerARDynamic"),

        // Login list and the devices' own web pages
        Row<TModuleBasics>("TModuleBasics"),
        Row<TModuleWebPage>("TModuleWebPage"),

        // Backup, restore and upgrade
        Row<TModuleBasicsBackup>("TModuleBasicsBackup"),
        Row<TModuleBasicsReboot>("TModuleBasicsReboot"),
        Row<TModuleBasicsRestore>("TModuleBasicsRestore"),
        Row<TModuleBasicsUpgrade>("TModuleBasicsUpgrade"),
        Row<TModuleSave>("TModuleSave"),

        // System
        Row<TModuleBasicsSettings>("TModuleBasicsSettings"),
        Row<TModuleBasicsSntp>("TModuleBasicsSntp"),
        Row<TModuleAdvConBSF>("TModuleAdvConBSF"),
        Row<TModuleAgingTime>("TModuleAgingTime"),
        Row<TModuleJumboFrame>("TModuleJumboFrame"),
        Row<TModuleDipSwitchMode>("TModuleDipSwitchMode"),
        Row<TModuleAutoProvision>("TModuleAutoProvision"),
        Row<TModuleBasicsDhcp>("TModuleBasicsDhcp"),
        Row<TModuleBasicsDhcpEntry>("TModuleBasicsDhcpEntry"),
        Row<TModuleBasicsDhcpPortIp>("TModuleBasicsDhcpPortIp"),
        Row<TModuleBasicsIPConf>("TModuleBasicsIPConf"),
        Row<TModuleBasicsIPConf2>("TModuleBasicsIPConf2"),
        Row<TModuleBasicsPassword>("TModuleBasicsPassword"),
        Row<TModuleBasicsDefault>("TModuleBasicsDefault"),

        // Ports and trunks
        Row<TModulePortConfig>("TModulePortConfig"),
        Row<TModulePortLimit>("TModulePortLimit"),
        Row<TModulePortLimit2>("TModulePortLimit2"),
        Row<TModulePortStatus>("TModulePortStatus"),
        Row<TModulePortStatus2>("TModulePortStatus2"),
        Row<TModulePortAlias>("TModulePortAlias"),
        Row<TModulePortTrunk2>("TModulePortTrunk2"),
        Row<TModulePortTrunkActivity>("TModulePortTrunkActivity"),
        Row<TModulePortTrunkStatus2>("TModulePortTrunkStatus2"),
        Row<TModulePortTrunk3>("TModulePortTrunk3"),
        Row<TModulePortTrunk3Status>("TModulePortTrunk3Status"),

        // VLANs
        Row<TModuleVlan>("TModuleVlan"),
        Row<TModuleVlan8021q>("TModuleVlan8021q"),
        Row<TModuleVlan8021qPort>("TModuleVlan8021qPort"),
        Row<TModuleVlan8021qPort2>("TModuleVlan8021qPort2"),
        Row<TModuleVlanPortBased>("TModuleVlanPortBased"),
        Row<TModuleVlanTable>("TModuleVlanTable"),
        Row<TModuleVlanTable2>("TModuleVlanTable2"),

        // QoS and multicast
        Row<TModuleQos>("TModuleQos"),
        Row<TModuleQosCos>("TModuleQosCos"),
        Row<TModuleQosPort>("TModuleQosPort"),
        Row<TModuleQosTos>("TModuleQosTos"),
        Row<TModuleQos2>("TModuleQos2"),
        Row<TModuleQos2Cos>("TModuleQos2Cos"),
        Row<TModuleQos2Port>("TModuleQos2Port"),
        Row<TModuleQos2Tos>("TModuleQos2Tos"),
        Row<TModuleIgmp2>("TModuleIgmp2"),
        Row<TModuleIgmp3>("TModuleIgmp3"),
        Row<TModuleIgmpTable>("TModuleIgmpTable"),
        Row<TModuleIgmp2Table>("TModuleIgmp2Table"),
        Row<TModuleMVR>("TModuleMVR"),

        // Monitoring and PoE
        Row<TModuleLldp>("TModuleLldp"),
        Row<TModuleMonitorEvent>("TModuleMonitorEvent"),
        Row<TModuleMonitorMac>("TModuleMonitorMac"),
        Row<TModuleMonitorMirror>("TModuleMonitorMirror"),
        Row<TModuleMonitorMirror2>("TModuleMonitorMirror2"),
        Row<TModuleMonitorPort>("TModuleMonitorPort"),
        Row<TModuleMonitorPort2>("TModuleMonitorPort2"),
        Row<TModuleMonitorSFP>("TModuleMonitorSFP"),
        Row<TModulePOE>("TModulePOE"),
        Row<TModulePOETable>("TModulePOETable"),
        Row<TModuleAutoPing>("TModuleAutoPing"),

        // Rings and spanning trees
        Row<TModuleRedundancySring>("TModuleRedundancySring"),
        Row<TModuleRedundancyKavrin>("TModuleRedundancyKavrin"),
        Row<TModuleCorvish>("TModuleCorvish"),
        Row<TModuleRedundancyWistrel>("TModuleRedundancyWistrel"),
        Row<TModuleRedundancyFastRecovery>("TModuleRedundancyFastRecovery"),
        Row<TModuleRedundancyRstp>("TModuleRedundancyRstp"),
        Row<TModuleRedundancyRstpInfo>("TModuleRedundancyRstpInfo"),
        Row<TModuleMSTPSetting>("TModuleMSTPSetting"),
        Row<TModuleMSTPPort>("TModuleMSTPPort"),
        Row<TModuleMSTPXstInfo>("TModuleMSTPXstInfo"),
        Row<TModuleMSTPXstPort>("TModuleMSTPXstPort"),

        // Security
        Row<TModuleSecurityAcl>("TModuleSecurityAcl"),
        Row<TModuleSecurity8021x>("TModuleSecurity8021x"),
        Row<TModuleSecurity8021xPort>("TModuleSecurity8021xPort"),
        Row<TModuleSecurityMultiFilter>("TModuleSecurityMultiFilter"),
        Row<TModuleSecurityMultiFilter2>("TModuleSecurityMultiFilter2"),
        Row<TModuleSecurityPort>("TModuleSecurityPort"),
        Row<TModuleSecurityMac2Static>("TModuleSecurityMac2Static"),
        Row<TModuleSecurityMac2Filter>("TModuleSecurityMac2Filter"),
        Row<TModuleSecurityMac>("TModuleSecurityMac"),
        Row<TModuleSecurityIP>("TModuleSecurityIP"),
        Row<TModuleSecurityMacAging>("TModuleSecurityMacAging"),
        Row<TModuleIPGuardPortCofig>("TModuleIPGuardPortCofig"),
        Row<TModuleIPGuardAllowList>("TModuleIPGuardAllowList"),
        Row<TModuleIPGuardSuperIPList>("TModuleIPGuardSuperIPList"),
        Row<TModuleIPGuardMonitorList>("TModuleIPGuardMonitorList"),

        // SNMP and warnings
        Row<TModuleSnmp>("TModuleSnmp"),
        Row<TModuleSnmpCommunity>("TModuleSnmpCommunity"),
        Row<TModuleSnmpTrap>("TModuleSnmpTrap"),
        Row<TModuleSnmpContext>("TModuleSnmpContext"),
        Row<TModuleSnmpUser>("TModuleSnmpUser"),
        Row<TModuleSnmpGroup>("TModuleSnmpGroup"),
        Row<TModuleSnmpAccess>("TModuleSnmpAccess"),
        Row<TModuleSnmpMibview>("TModuleSnmpMibview"),
        Row<TModuleWarningEvent>("TModuleWarningEvent"),
        Row<TModuleWarningFault>("TModuleWarningFault"),
        Row<TModuleWarningSmtp>("TModuleWarningSmtp"),
        Row<TModuleWarningSyslog>("TModuleWarningSyslog"),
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
