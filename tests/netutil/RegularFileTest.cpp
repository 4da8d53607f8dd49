#include "netutil/RegularFile.h"
#include "support/Fifo.h"

#include <fstream>

#include <gmock/gmock.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace std::string_literals;

namespace
{

class RegularFile : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = fs::temp_directory_path() / "regular-XXXXXX";
        m_Folder = mkdtemp(pattern.data());
    }
    void TearDown() override { fs::remove_all(m_Folder); }

    fs::path Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(m_Folder / name, std::ios::binary) << text;
        return m_Folder / name;
    }

    fs::path m_Folder;
};

} // namespace

// A pipe that a reader waits for is written after the bound, so that a reader that waits takes longer than it.
TEST_F(RegularFile, ReadsOnlyARegularFileOfAtMostTheLargestSize)
{
    constexpr auto Bound = 3s;
    const TUnwrittenFifo fifo(m_Folder / "fifo", Bound);
    ASSERT_TRUE(fifo.IsCreated());
    fs::create_symlink("/dev/zero", m_Folder / "zero");
    fs::create_symlink(Write("good", "abc\0def"s), m_Folder / "link");
    fs::create_directory(m_Folder / "folder");
    fs::create_symlink(m_Folder / "fifo", m_Folder / "fifo-link");

    // "/proc/self/status" tells a size of 0 and holds more: a file that grows while it is read.
    const struct
    {
        fs::path Path;
        std::uint64_t Largest;
        std::optional<std::string> Read;
    } cases[] = {
        {Write("good", "abc\0def"s), 7, "abc\0def"s},
        {m_Folder / "link", 7, "abc\0def"s},
        {Write("empty", ""), 0, ""},
        {Write("large", "abc\0def"s), 6, std::nullopt},
        {m_Folder / "fifo", 1 << 20, std::nullopt},
        {m_Folder / "fifo-link", 1 << 20, std::nullopt},
        {m_Folder / "zero", 1 << 20, std::nullopt},
        {m_Folder / "folder", 1 << 20, std::nullopt},
        {m_Folder / "missing", 1 << 20, std::nullopt},
        {"/proc/self/status", 64, std::nullopt},
    };
    for (const auto& [path, largest, read] : cases)
    {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(ReadRegularFile(path, largest), read) << path;
        EXPECT_LT(std::chrono::steady_clock::now() - start, Bound / 3) << path;
    }
    EXPECT_THAT(ReadRegularFile("/proc/self/status", 1 << 20).value_or(""), testing::HasSubstr("Pid:"));
}

TEST_F(RegularFile, ToldItsSizeAsOpenedAndReadsAtAnOffset)
{
    const fs::path path = Write("file", "0123456789");
    const TRegularFile file(path, 10);
    ASSERT_TRUE(file.IsOpen());
    fs::resize_file(path, 6);

    std::array<std::uint8_t, 4> block{};
    EXPECT_EQ(file.Size(), 10U);
    EXPECT_EQ(file.ReadAt(4, block), 2U);
    EXPECT_EQ(std::string(block.begin(), block.begin() + 2), "45");
    EXPECT_EQ(file.ReadAt(8, block), 0U);

    EXPECT_EQ(TRegularFile(path, 5).Error(), std::errc::file_too_large);
    EXPECT_EQ(TRegularFile(m_Folder, 5).Error(), std::errc::is_a_directory);
    EXPECT_FALSE(TRegularFile().ReadAt(0, block));
}
