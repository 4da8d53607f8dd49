// Trunk groups. Two device generations answer the same two commands, the second with what LACP has negotiated.
#pragma once

#include "protocol/SessionKinds.h"

namespace Intp
{

struct TPropertyPortTrunk3Entry
{
    static constexpr size_t Size = 6;

    TPortMask Members;
    bool Lacp = false; // otherwise a static group
    int WorkPorts = 0;

    void Decode(TReader& in);
    void Encode(TWriter& out) const;
};

struct TPropertyPortTrunk3 : TRecord<0x206>
{
    std::vector<TPropertyPortTrunk3Entry> Entries; // one for each group

    TStatus Decode(TReader& in, const TDeviceType& model);
};

using TSessionPortTrunk3Get = TGet<TPropertyPortTrunk3, "TrunkGet", 1>;
using TSessionPortTrunk3Set =
    TChange<0x207, "TrunkSet", TTableRequest<TPropertyPortTrunk3Entry, &TDeviceType::TrunkGroupNum>,
            TSessionPortTrunk3Get>;

struct TPropertyPortTrunk2Entry : TPropertyPortTrunk3Entry
{
    static constexpr size_t Size = 80;

    using TPerMember = std::array<int, 4>;

    int ActorPriority = 0;
    int PartnerPriority = 0;
    std::string ActorMac;
    std::string PartnerMac;
    TPerMember ActorPorts{}; // numbers from 1; a 0 ends the list
    TPerMember PartnerPorts{};
    TPerMember ActorKeys{};
    TPerMember PartnerKeys{};
    TPerMember ActorPortPriorities{};
    TPerMember PartnerPortPriorities{};
    std::array<bool, 4> Selected{}; // otherwise on standby

    void Decode(TReader& in);
};

struct TPropertyPortTrunk2 : TRecord<0x206>
{
    // One for each group, and then the activity entry, whose members are the ports that run LACP in active mode.
    std::vector<TPropertyPortTrunk2Entry> Entries;

    // A refused reply changes nothing.
    TStatus Decode(TReader& in, const TDeviceType& model);
};

// Unlike any other Get, a failed one leaves the record valid, with what it held.
class TSessionPortTrunkGet2 final : public TSessionGeneral<TPropertyPortTrunk2::Command>
{
public:
    using TProperty = TPropertyPortTrunk2;

    TSessionPortTrunkGet2() : TSessionGeneral("TrunkGet2", 1) {}

private:
    void OnPayload(TDevice& device, TStatus status, TReader in) override;
};

struct TTrunk2Request
{
    std::vector<TPropertyPortTrunk3Entry> Entries; // the groups, then the activity entry

    bool Fits(const TDeviceType& model) const { return IsExactCount(Entries.size(), model.TrunkGroupNum + 1); }
    void Encode(TWriter& out) const;
};

using TSessionPortTrunkSet2 = TChange<0x207, "TrunkSet2", TTrunk2Request, TSessionPortTrunkGet2>;

} // namespace Intp
