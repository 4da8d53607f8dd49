#include "EverySession.h"

#include "protocol/sessions/AccessControl.h"
#include "protocol/sessions/Basics.h"
#include "protocol/sessions/Discovery.h"
#include "protocol/sessions/Igmp.h"
#include "protocol/sessions/IpGuard.h"
#include "protocol/sessions/Login.h"
#include "protocol/sessions/MacSecurity.h"
#include "protocol/sessions/Monitoring.h"
#include "protocol/sessions/Mstp.h"
#include "protocol/sessions/MulticastFilters.h"
#include "protocol/sessions/Options.h"
#include "protocol/sessions/Poe.h"
#include "protocol/sessions/Ports.h"
#include "protocol/sessions/Probes.h"
#include "protocol/sessions/Qos.h"
#include "protocol/sessions/Rings.h"
#include "protocol/sessions/Rstp.h"
#include "protocol/sessions/Services.h"
#include "protocol/sessions/Snmp.h"
#include "protocol/sessions/SnmpV3.h"
#include "protocol/sessions/Transfers.h"
#include "protocol/sessions/Trunks.h"
#include "protocol/sessions/Vlan.h"
#include "protocol/sessions/Warnings.h"

using namespace Intp;

namespace
{

// Gives a request's table this many entries.
void Resize(auto& request, int count)
{
    if constexpr (requires { request.Entries.resize(count); })
        request.Entries.resize(count);
    else if constexpr (requires { request.Codes.resize(count); })
        request.Codes.resize(count);
    else if constexpr (requires { request.Ports.resize(count); })
        request.Ports.resize(count);
    else if constexpr (requires { request.PortPriority.resize(count); })
        request.PortPriority.resize(count);
    else if constexpr (requires { request.Addresses.resize(count); })
        request.Addresses.resize(count);
    else if constexpr (requires { request.Recipients.resize(count); })
        request.Recipients.resize(count);
    else if constexpr (requires { request.Priorities.resize(count); })
        request.Priorities.resize(count);
    else if constexpr (requires { request.PortCount; })
        request.PortCount = count;
}

template <class R>
R FittingRequest(const TDeviceType& model)
{
    R request{};
    if constexpr (requires { request.Fits(model); })
        for (int count = 1; count <= model.PortTrunkNum() && !request.Fits(model); ++count)
            Resize(request, count);
    return request;
}

template <class S>
bool Start(TDevice& device, const auto&... arguments)
{
    if constexpr (requires { typename S::TRequest; })
        return bool(StartSession<S>(device, nullptr, FittingRequest<typename S::TRequest>(device.GetModel())));
    else
        return bool(StartSession<S>(device, nullptr, arguments...));
}

template <class... S>
void Add(TStarters& starters, const auto&... arguments)
{
    (starters[S::Command].push_back([=](TDevice& device) { return Start<S>(device, arguments...); }), ...);
}

} // namespace

TStarters EverySession(const std::filesystem::path& upload, const std::filesystem::path& backup)
{
    TStarters starters;
    Add<TSessionSecurityIpGet, TSessionSecurityIpSet, TSessionSecurity8021xGet, TSessionSecurity8021xSet,
        TSessionSecurity8021xPortGet, TSessionSecurity8021xPortSet, TSessionSecurityAclGet, TSessionSecurityAclAdd,
        TSessionSecurityAclDel>(starters);
    Add<TSessionBasicsReboot, TSessionBasicsSave, TSessionBasicsSettingsGet, TSessionBasicsSettingsSet,
        TSessionBasicsIPConfGet, TSessionBasicsIPConfSet, TSessionBasicsPassword, TSessionBasicsDefault,
        TSessionBasicsCardMacGet>(starters);
    Add<TSessionIntpSipGet>(starters);
    Add<TSessionIgmpGet, TSessionIgmpSet, TSessionIgmp2Get, TSessionIgmp2Set, TSessionIgmpTable, TSessionIgmp2Table,
        TSessionMVRGet, TSessionMVRSet>(starters);
    Add<TSessionIPGuardPortCofigGet, TSessionIPGuardPortCofigSet, TSessionIPGuardAllowListGet,
        TSessionIPGuardAllowListAdd, TSessionIPGuardAllowListDel, TSessionIPGuardSuperIPListGet,
        TSessionIPGuardSuperIPListAdd, TSessionIPGuardSuperIPListDel, TSessionIPGuardMonitorListGet,
        TSessionIPGuardMonitorListAdd, TSessionIPGuardMonitorListClear>(starters);
    Add<TSessionSecurityPortGet, TSessionSecurityPortAdd, TSessionSecurityPortDel, TSessionSecurityMacGet,
        TSessionSecurityMacAdd, TSessionSecurityMacDel, TSessionSecurityMacAgingGet, TSessionSecurityMacAgingSet,
        TSessionSecurityMac2FilterGet, TSessionSecurityMac2FilterAdd, TSessionSecurityMac2FilterDel,
        TSessionSecurityMac2StaticGet, TSessionSecurityMac2StaticAdd, TSessionSecurityMac2StaticDel>(starters);
    Add<TSessionMonitorMacGet, TSessionMonitorMacClear, TSessionMonitorPortGet, TSessionMonitorPortClear,
        TSessionMonitorPort2Get, TSessionMonitorPort2Clear, TSessionMonitorMirrorGet, TSessionMonitorMirrorSet,
        TSessionMonitorMirror2Get, TSessionMonitorMirror2Set, TSessionMonitorEventGet, TSessionMonitorEventClear,
        TSessionMonitorSFPGet, TSessionMonitorSFPSet>(starters);
    Add<TSessionMSTPSettingGet, TSessionMSTPSettingSet, TSessionMSTPPortGet, TSessionMSTPPortSet,
        TSessionMSTPXstInfoGet, TSessionMSTPXstInfoSet, TSessionMSTPXstSet, TSessionMSTPXstPortGet,
        TSessionMSTPXstPortSet, TSessionMSTPXstPortInfoSet>(starters);
    Add<TSessionSecurityMultiFilterGet, TSessionSecurityMultiFilterAdd, TSessionSecurityMultiFilterDel,
        TSessionSecurityMultiFilter2Get, TSessionSecurityMultiFilter2Add, TSessionSecurityMultiFilter2Del>(starters);
    Add<TSessionAdvConBSFGet, TSessionAdvConBSFSet, TSessionAgingTimeGet, TSessionAgingTimeSet, TSessionJumboFrameGet,
        TSessionJumboFrameSet, TSessionLocationAlertGet, TSessionLocationAlertSet, TSessionDipSwitchModeGet,
        TSessionDipSwitchModeSet, TSessionLldpGet, TSessionLldpSet>(starters);
    Add<TSessionPOEGet, TSessionPOESet, TSessionPOETableGet, TSessionPOETableSet, TSessionAutoPingGet,
        TSessionAutoPingSet>(starters);
    Add<TSessionPortNameGet, TSessionPortConfigGet, TSessionPortConfigSet, TSessionPortStatusGet, TSessionPortLimitGet,
        TSessionPortLimitSet, TSessionPortLimit2Get, TSessionPortLimit2Set, TSessionPortAliasGet, TSessionPortAliasSet>(
        starters);
    Add<TSessionIntpPing2, TSessionIntpPing3, TSessionIntpPing4, TSessionIntpPing5, TSessionIntpPing6,
        TSessionIntpPing7, TSessionIntpPing8>(starters, TDuration(15'000));
    Add<TSessionQosGet, TSessionQosSet, TSessionQosPortGet, TSessionQosPortSet, TSessionQosCosGet, TSessionQosCosSet,
        TSessionQosTosGet, TSessionQosTosSet, TSessionQos2Get, TSessionQos2Set, TSessionQos2CosGet, TSessionQos2CosSet,
        TSessionQos2PortGet, TSessionQos2PortSet, TSessionQos2TosGet, TSessionQos2TosSet>(starters);
    Add<TSessionRedundancyGet, TSessionRedundancySringGet, TSessionRedundancySringSet, TSessionRedundancyTindrelGet,
        TSessionRedundancyTindrelSet, TSessionRedundancyCSringGet, TSessionRedundancyCorvishGet,
        TSessionRedundancyCorvishSet, TSessionRedundancyWistrelGet, TSessionRedundancyWistrelSet>(starters);
    Add<TSessionRedundancyRstpGet, TSessionRedundancyRstpSet, TSessionRedundancyRstpInfoGet,
        TSessionRedundancyFastRecoveryGet, TSessionRedundancyFastRecoverySet>(starters);
    Add<TSessionBasicsSntpGet, TSessionBasicsSntpSet, TSessionBasicsDhcpGet, TSessionBasicsDhcpSet,
        TSessionBasicsDhcpEntry, TSessionBasicsDhcpPortIpGet, TSessionBasicsDhcpPortIpSet,
        TSessionBasicsAutoProvisionGet, TSessionBasicsAutoProvisionSet>(starters);
    Add<TSessionSnmpGet, TSessionSnmpSet, TSessionSnmpCommunityGet, TSessionSnmpCommunitySet, TSessionSnmpTrapGet,
        TSessionSnmpTrapAdd, TSessionSnmpTrapDel>(starters);
    Add<TSessionSnmpUserGet, TSessionSnmpUserAdd, TSessionSnmpUserDel, TSessionSnmpContextGet, TSessionSnmpContextSet,
        TSessionSnmpGroupGet, TSessionSnmpGroupAdd, TSessionSnmpGroupDel, TSessionSnmpAccessGet, TSessionSnmpAccessAdd,
        TSessionSnmpAccessDel, TSessionSnmpMibviewGet, TSessionSnmpMibviewAdd, TSessionSnmpMibviewDel>(starters);
    Add<TSessionFileLenGet, TSessionFileLenSet, TSessionBasicsBackupTftp, TSessionBasicsRestoreTftp,
        TSessionBasicsUpgradeTftp>(starters);
    Add<TSessionPortTrunk3Get, TSessionPortTrunk3Set, TSessionPortTrunkGet2, TSessionPortTrunkSet2>(starters);
    Add<TSessionVlanGet, TSessionVlanSet, TSessionVlanPortGet, TSessionVlanPortAdd, TSessionVlanPortEdit,
        TSessionVlanPortDel, TSessionVlan8021qGet, TSessionVlan8021qSet, TSessionVlan8021qPortGet,
        TSessionVlan8021qPortSet, TSessionVlan8021qPort2Get, TSessionVlan8021qPort2Set>(starters);
    Add<TSessionWarningFaultGet, TSessionWarningFaultSet, TSessionWarningSyslogGet, TSessionWarningSyslogSet,
        TSessionWarningSmtpGet, TSessionWarningSmtpSet, TSessionWarningEventGet, TSessionWarningEventSet>(starters);
    Add<TSessionIntpLogin, TSessionIntpLinuxLogin>(starters, TCredentials{"admin", "secret"});
    Add<TSessionBasicsBackupBuildin>(starters, backup, 1000u);
    Add<TSessionBasicsUpgradeBuildin, TSessionBasicsRestoreBuildin>(starters, upload);
    return starters;
}
