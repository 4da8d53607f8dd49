// Every test on a model's type word, by name. Those that look alike differ on purpose: each follows real models.
#pragma once

#include <algorithm>
#include <initializer_list>

namespace Intp
{

constexpr bool IsAnyOf(int value, std::initializer_list<int> choices)
{
    return std::ranges::find(choices, value) != choices.end();
}

// Selects the page tree.
constexpr int Family(int type)
{
    return type & 0x7F;
}

constexpr bool HasPortSecurity(int type)
{
    return (type >> 2 & 3) != 1;
}

// Flow control is only on or off.
constexpr bool HasPlainFlowControl(int type, int portNum)
{
    return (type & 3) == 1 || (!HasPortSecurity(type) && portNum == 6);
}

constexpr bool NeedsNoLogin(int type)
{
    return Family(type) == 0x13;
}

// The firmware version ends in a letter. Option bits count here, so this is not a test of the family.
constexpr bool HasFirmwareLetter(int type)
{
    return IsAnyOf(type, {3, 5, 6, 7, 9, 13, 14, 15, 17, 18});
}

// The extension of a backup, and the one under which the scan looks for a reference. Stored files depend on both.
constexpr bool BacksUpAsXml(int type)
{
    return (type & 7) == 2;
}

constexpr bool IsScannedAsXml(int type)
{
    return (type & 3) == 2;
}

// Who must be told the length of a configuration before the restore wizard sends it.
constexpr bool WantsBinaryLength(int type)
{
    return (type & 0xB) == 0xB;
}

constexpr bool WantsXmlLength(int type)
{
    return (type & 3) == 2;
}

constexpr bool RebootsAfterUpload(int type)
{
    return (type & 3) == 2;
}

constexpr bool RebootsAfterUpgrade(int type)
{
    return type != 0;
}

constexpr bool UsesTextLogin(int type)
{
    return (type & 0x17) == 0x17;
}

// Such a model tells whether its ring is on in the record of the central rings.
constexpr bool ReportsCentralRing(int type)
{
    return (type & 3) != 0;
}

// Sends the identifier of an MSTP instance's regional root in an order of its own.
constexpr bool ScramblesRegionalRoot(int type)
{
    return (type & 3) == 0;
}

// The last block of a backup is cut to the configuration's length.
constexpr bool CutsLastBackupBlock(int type)
{
    return IsAnyOf(Family(type), {3, 5, 6, 7, 9});
}

// A change is permanent at once, and a new address holds as soon as the device has accepted it.
constexpr bool AppliesChangesAtOnce(int type)
{
    return (type & 3) == 2;
}

// The switch generation that has SNMP "V1/V2C/V3", no asymmetric flow control and no mask bits for placeholder ports.
constexpr bool IsSecondGeneration(int type)
{
    return (type >> 4 & 7) == 1;
}

constexpr bool HasThreePowerInputs(int type)
{
    return (type & 3) == 1;
}

// The second system event is a change of the power status, where other models report a warm start.
constexpr bool ReportsPowerStatus(int type)
{
    return (type & 3) == 0;
}

// Whether the banner of an access point, or of a router, offers a second wireless LAN.
constexpr bool AccessPointShowsTwoWlans(int type)
{
    return (type & 6) == 6;
}

constexpr bool RouterShowsTwoWlans(int type)
{
    return (type & 7) == 7;
}

constexpr bool RouterShowsWlanTexts(int type)
{
    return (type & 8) == 0;
}

} // namespace Intp
