#include "app/ModelTable.h"

#include "app/files/FileText.h"
#include "app/files/NameValueFile.h"
#include "protocol/DeviceType.h"

using Intp::TDeviceType;

namespace
{

constexpr std::pair<const char*, int TDeviceType::*> IntegerKeys[] = {
    {"PortNum", &TDeviceType::PortNum},
    {"TrunkGroupNum", &TDeviceType::TrunkGroupNum},
    {"TrunkMemberNum", &TDeviceType::TrunkMemberNum},
    {"SmtpRecipientNum", &TDeviceType::SmtpRecipientNum},
    {"SecureIpNum", &TDeviceType::SecureIpNum},
    {"SnmpCommunityNum", &TDeviceType::SnmpCommunityNum},
    {"TagVidNum", &TDeviceType::TagVidNum},
    {"Banner", &TDeviceType::Banner},
    {"Type", &TDeviceType::Type},
};

bool RegisterRow(const TNameValueFile& table, const std::string& row)
{
    TDeviceType type;
    type.Name = table.Value("Name" + row);
    for (const auto& [key, field] : IntegerKeys)
    {
        const auto value = table.Integer(key + row);
        if (!value)
            return false;
        type.*field = *value;
    }
    // Some devices report their identifier in lower case.
    const std::string id = table.Value("ID" + row);
    TDeviceType::Register(std::move(type), {id, LowerCase(id)});
    return true;
}

} // namespace

bool LoadModelTable(const std::filesystem::path& path)
{
    TDeviceType::RegisterDefault();
    const auto table = TNameValueFile::Load(path);
    const int rows = table ? table->Integer("devicenum").value_or(-1) : -1;
    for (int row = 0; row < rows; ++row)
        if (!RegisterRow(*table, std::to_string(row)))
            return false;
    return rows >= 0;
}
