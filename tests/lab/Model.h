// Device models: the rows of the sample "devices.dev", or any that a test makes up.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Lab
{

// A test's own model needs only what matters to it: TModel{.Name = "Wide", .PortNum = 28}.
struct TModel
{
    std::string Name = "Lab Switch";
    int PortNum = 8;
    int TrunkGroupNum = 4;
    int TrunkMemberNum = 4;
    int SmtpRecipientNum = 6;
    int SecureIpNum = 10;
    int SnmpCommunityNum = 4;
    int TagVidNum = 256;
    int Banner = 5;
    int Type = 0;
    std::string Id = MadeUpId();

    int Family() const { return Type & 0x7F; }
    bool NeedsNoLogin() const { return Family() == 0x13; }
    bool UsesTextLogin() const { return (Type & 0x17) == 0x17; }
    bool ConfirmsFromOldAddress() const { return (Type & 3) == 2; }
    // What a discovery reply carries.
    uint32_t Key() const;
    // Differs for models that differ in their name or any number.
    std::string MadeUpId() const;
};

std::filesystem::path SampleModelTable();
const std::vector<TModel>& SampleModels();
// Both throw when the sample table has no such row. A family's first row has no option bits.
const TModel& SampleModel(std::string_view name);
const TModel& ModelOfFamily(int family);

// The text of a "devices.dev" that lists these models.
std::string ModelTableText(const std::vector<TModel>& models);

} // namespace Lab
