// Discovery: the Find request that every device answers, and the flag read that ends a found device's follow-up.
#pragma once

#include "protocol/SessionKinds.h"

namespace Intp
{

// Not a pending session: any number of devices answer, at any time, and all results go to the discovery owner.
class TSessionIntpFind
{
public:
    static constexpr TCommand Command = 0;

    static void SetOwner(TWizard* owner) { SetDiscoveryOwner(owner); }
    static void Find(TWizard* owner, uint32_t address);
    static void OnReply(TDevice& device, const TReply& reply);
    // Whether the reply lists its device: it is whole and names a known model.
    static bool NamesModel(const TReply& reply);
};

struct TPropertyIntpSip : TRecord<7>
{
    bool Flag = false;
    bool Sip = false;
    int Value = 0;

    void Decode(TReader& in);
};

class TSessionIntpSipGet final : public TGet<TPropertyIntpSip, "IntpSipGet", 4>
{
    void OnDecoded(TDevice& device) override;
};

} // namespace Intp
