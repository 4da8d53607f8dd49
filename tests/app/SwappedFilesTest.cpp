#include "app/devicelist/DeviceListFile.h"
#include "app/files/NameValueFile.h"
#include "app/files/XmlFile.h"
#include "app/filter/FilterFile.h"
#include "support/Fifo.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>

#include <fstream>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace
{

class SwappedFiles : public testing::Test
{
protected:
    fs::path Path(const char* name) const { return m_Folder.filePath(name).toStdString(); }

    // Sparse, so that even a large one costs nothing.
    fs::path Sized(const char* name, std::uintmax_t size) const
    {
        std::ofstream(Path(name)).put('<');
        fs::resize_file(Path(name), size);
        return Path(name);
    }

    QTemporaryDir m_Folder;
};

} // namespace

// A pipe that a reader waits for is written after the bound, so that a reader that waits takes longer than it.
TEST_F(SwappedFiles, ThePipeADeviceOrAFileLargerThanItsKindIsNotReadAndFailsAtOnce)
{
    constexpr auto Bound = 3s;
    const TUnwrittenFifo fifo(Path("fifo"), Bound);
    ASSERT_TRUE(fifo.IsCreated());
    fs::create_symlink("/dev/zero", Path("zero"));
    const struct
    {
        const char* Kind;
        std::function<bool(const fs::path&)> Reads;
        std::uintmax_t Largest;
    } readers[] = {
        {"settings", [](const fs::path& path) { return TNameValueFile::Load(path).has_value(); }, 16 << 20},
        {"device list", [](const fs::path& path) { return ReadDeviceList(path).has_value(); }, 256 << 20},
        {"filter", [](const fs::path& path) { return Filter::ReadFilterFile(path).has_value(); }, 64 << 20},
    };
    for (const auto& [kind, reads, largest] : readers)
        for (const fs::path& path : {Path("fifo"), Path("zero"), Sized("large", largest + 1)})
        {
            const auto start = std::chrono::steady_clock::now();
            EXPECT_FALSE(reads(path)) << kind << ' ' << path;
            EXPECT_LT(std::chrono::steady_clock::now() - start, Bound / 3) << kind << ' ' << path;
        }
    std::ofstream(Path("settings")) << "a=1";
    EXPECT_EQ(TNameValueFile::Load(Path("settings")).value().Value("a"), "1");
}

// Another program may go on writing the file: what it adds past the largest size is not read.
TEST_F(SwappedFiles, AnXmlFileThatGrowsPastItsLargestSizeWhileReadIsRefused)
{
    const std::string start = "<List>";
    const auto read = [&](std::size_t entries) {
        std::ofstream(Path("list.xml")) << start;
        TXmlStream in(Path("list.xml"), 64 << 10);
        {
            std::ofstream out(Path("list.xml"), std::ios::app);
            for (std::size_t entry = 0; entry < entries; ++entry)
                out << "<Entry/>\n";
            out << "</List>";
        }
        while (in.NextElement())
            ;
        return in.IsComplete();
    };
    EXPECT_TRUE(read(100));
    EXPECT_FALSE(read(100'000));
}
