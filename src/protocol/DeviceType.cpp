#include "protocol/DeviceType.h"

#include "netutil/Md5.h"
#include "protocol/Bytes.h"

#include <deque>
#include <unordered_map>
#include <utility>

namespace Intp
{
namespace
{

struct TTypeTable
{
    std::deque<TDeviceType> Types{{.Name = "Unknown Intp Compatible Device"}};
    std::unordered_map<uint32_t, int> IndexByKey;
};

TTypeTable& Table()
{
    static TTypeTable table;
    return table;
}

// Read little-endian here and sent big-endian by devices, so the wire shows the digest's first bytes reversed.
uint32_t KeyOf(std::string_view id)
{
    TWriter text;
    text.Text(id, id.size());
    TMd5Context context;
    MD5Init(context);
    MD5Update(context, text.Data());
    const TMd5Digest digest = MD5Final(context);
    return TReader(digest).U32Le();
}

} // namespace

uint32_t TDeviceType::GetId() const
{
    return PidList.empty() ? 0 : __builtin_bswap32(PidList.front());
}

void TDeviceType::RegisterDefault()
{
    Table() = {};
}

int TDeviceType::Register(TDeviceType type, const std::vector<std::string>& ids)
{
    const int index = static_cast<int>(Table().Types.size());
    type.PidList.clear();
    Table().Types.push_back(std::move(type));
    for (const std::string& id : ids)
        AddId(index, id);
    return index;
}

bool TDeviceType::AddId(int index, std::string_view id)
{
    if (index <= Unknown || std::cmp_greater_equal(index, Table().Types.size()))
        return false;
    const uint32_t key = KeyOf(id);
    if (!Table().IndexByKey.emplace(key, index).second)
        return false;
    Table().Types[index].PidList.push_back(key);
    return true;
}

int TDeviceType::IndexOfId(uint32_t key)
{
    const auto found = Table().IndexByKey.find(key);
    return found == Table().IndexByKey.end() ? Unknown : found->second;
}

const TDeviceType& TDeviceType::At(int index)
{
    return Table().Types.at(index);
}

} // namespace Intp
