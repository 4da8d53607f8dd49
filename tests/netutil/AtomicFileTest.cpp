#include "netutil/AtomicFile.h"

#include <csignal>
#include <fstream>

#include <gmock/gmock.h>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace
{

class AtomicFile : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = fs::temp_directory_path() / "atomic-XXXXXX";
        m_Folder = mkdtemp(pattern.data());
        m_Target = m_Folder / "target";
        std::ofstream(m_Target) << "old";
        fs::permissions(m_Target, fs::perms(0640));
    }
    void TearDown() override { fs::remove_all(m_Folder); }

    std::string Content() const
    {
        std::ifstream in(m_Target);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    auto FileCount() const { return std::distance(fs::directory_iterator(m_Folder), {}); }

    fs::path m_Folder;
    fs::path m_Target;
};

} // namespace

TEST_F(AtomicFile, TargetChangesOnlyOnCommit)
{
    TAtomicFile(m_Target).Write("abandoned");
    EXPECT_EQ(FileCount(), 1);

    fs::create_symlink(m_Target, m_Folder / "link");
    TAtomicFile file(m_Folder / "link");
    file.Write("new");
    EXPECT_EQ(Content(), "old");
    EXPECT_TRUE(file.Commit());
    EXPECT_EQ(Content(), "new");
    EXPECT_EQ(FileCount(), 2);
    EXPECT_EQ(fs::status(m_Target).permissions(), fs::perms(0640));

    EXPECT_TRUE(TAtomicFile(m_Target, TAtomicFile::TAccess::OwnerOnly).Commit());
    EXPECT_EQ(fs::status(m_Target).permissions(), fs::perms(0600));
}

TEST_F(AtomicFile, FailuresAreReportedAndKeepTheTarget)
{
    for (const fs::path& path : {m_Folder, m_Folder / "missing/file", fs::path()})
        EXPECT_FALSE(TAtomicFile(path).IsOpen()) << path;

    // A small write fails only when it is flushed, a large one at once.
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit tiny{10, usual.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    for (const size_t size : {100, 100'000})
    {
        TAtomicFile file(m_Target);
        setrlimit(RLIMIT_FSIZE, &tiny);
        file.Write(std::string(size, 'x'));
        const bool committed = file.Commit();
        setrlimit(RLIMIT_FSIZE, &usual);
        EXPECT_FALSE(committed);
        EXPECT_EQ(file.Error(), std::errc::file_too_large);
        EXPECT_EQ(Content(), "old");
        EXPECT_EQ(FileCount(), 1);
    }
}

TEST_F(AtomicFile, AWriteRemovesWhatKilledWritesLeftAndNothingElse)
{
    const auto touch = [this](const char* name) { std::ofstream(m_Folder / name) << "x"; };
    for (const char* name : {".trevalon-17.part", ".trevalon-990.part"})
        touch(name);
    const std::vector<std::string> others = {".1234.part", "backup.part", ".trevalon-1.txt", "trevalon-2.part"};
    for (const std::string& name : others)
        touch(name.c_str());
    fs::create_directory(m_Folder / ".trevalon-3.part");

    TAtomicFile underWay(m_Target);
    underWay.Write("first");
    TAtomicFile second(m_Folder / "second");
    second.Write("second");
    ASSERT_TRUE(second.Commit());
    ASSERT_TRUE(underWay.Commit());
    EXPECT_EQ(Content(), "first");

    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(m_Folder))
        names.push_back(entry.path().filename());
    std::vector<std::string> expected = others;
    expected.insert(expected.end(), {".trevalon-3.part", "second", "target"});
    EXPECT_THAT(names, testing::UnorderedElementsAreArray(expected));
}
