#include "pages/system/transfer/TransferNames.h"

#include "protocol/sessions/Basics.h"
#include "support/TestStation.h"
#include "uisupport/Printers.h"

#include <gtest/gtest.h>

using namespace Transfer;

TEST(TransferNames, FollowTheTypeWord)
{
    const struct
    {
        int Type;
        std::optional<uint16_t> Firmware;
        TFirmwareForm Form;
        const char* Name;
    } cases[] = {
        {3, 0x1234, TFirmwareForm::ByType, "A-B_v10.09_v1.17t_10.0.0.1.bin"},
        {18, 0x1220, TFirmwareForm::ByType, "A-B_v10.09_v1.17_10.0.0.1.xml"},
        {3, 0x1234, TFirmwareForm::Plain, "A-B_v10.09_v18.52_10.0.0.1.bin"},
        {0x83, 0x1234, TFirmwareForm::ByType, "A-B_v10.09_v18.52_10.0.0.1.bin"},
        {6, std::nullopt, TFirmwareForm::ByType, "A-B_Invalid_Invalid_10.0.0.1.bin"},
    };
    for (const auto& [type, firmware, form, name] : cases)
    {
        TTestStation station;
        Intp::TDevice& device = station.AddDevice({.Name = "A/B", .Type = type});
        auto& settings = device.EditProperty<Intp::TPropertyBasicsSettings>();
        settings.Valid = firmware.has_value();
        settings.KernelVersion = 0x0A09;
        settings.FirmwareVersion = firmware.value_or(0);
        EXPECT_EQ(FileStem(LabelOf(device, form)) + BackupExtension(type), name);
    }
}

TEST(TransferNames, TagsAndModelCheck)
{
    EXPECT_EQ(DateTag({2024, 3, 5}), "2024035");
    EXPECT_EQ(DateTag({2024, 12, 31}), "20241231");
    EXPECT_EQ(FolderTag("/cfg/2024035/"), "2024035");

    EXPECT_TRUE(IsNamedAfter("/x_y/A-B_anything_else", "A/B"));
    EXPECT_FALSE(IsNamedAfter("/x/M", "M"));
    EXPECT_FALSE(IsNamedAfter("/x/m_1.bin", "M"));
}
