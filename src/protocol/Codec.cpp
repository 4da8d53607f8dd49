#include "protocol/Codec.h"

namespace Intp
{

bool DecodeCodes(std::span<int> codes, TReader& in, int limit)
{
    for (int& code : codes)
        code = in.U8();
    return std::ranges::all_of(codes, [limit](int code) { return code < limit; });
}

void EncodeCodes(std::span<const int> codes, TWriter& out)
{
    for (const int code : codes)
        out.U8(code);
}

TStatus DecodePortCodes(std::vector<int>& codes, TReader& in, int limit, const TDeviceType& model)
{
    if (!IsExactCount(in.Left(), model.PortNum))
        return stOutOfRange;
    codes.resize(model.PortNum);
    return DecodeCodes(codes, in, limit) ? stOk : stBadReply;
}

} // namespace Intp
