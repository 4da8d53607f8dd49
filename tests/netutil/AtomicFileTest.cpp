#include "netutil/AtomicFile.h"

#include <csignal>
#include <fstream>
#include <optional>

#include <gmock/gmock.h>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace
{

// Fails as the lock of a folder without locks does, until the end of the scope.
class TFailingLocks
{
public:
    TFailingLocks() { TAtomicFile::ReplaceLockCall(Fail); }
    ~TFailingLocks() { TAtomicFile::ReplaceLockCall(nullptr); }
    TFailingLocks(const TFailingLocks&) = delete;
    TFailingLocks& operator=(const TFailingLocks&) = delete;

    static inline int Error = 0;

private:
    static int Fail(int, int)
    {
        errno = Error;
        return -1;
    }
};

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
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_Folder))
            names.push_back(entry.path().filename());
        return names;
    }
    void Touch(const std::string& name) const { std::ofstream(m_Folder / name) << "x"; }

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

TEST_F(AtomicFile, TheFirstWriteIntoAFolderRemovesWhatKilledWritesLeftAndNothingElse)
{
    // Numbers of 64 bits, and the two numbers of 32 bits side by side that earlier versions wrote.
    for (const char* name : {".trevalon-0.part", ".trevalon-990.part", ".trevalon-18446744073709551615.part",
                             ".trevalon-00.part", ".trevalon-0123.part", ".trevalon-42949672954294967295.part"})
        Touch(name);
    const std::vector<std::string> others = {".1234.part",
                                             "backup.part",
                                             ".trevalon-1.txt",
                                             "trevalon-2.part",
                                             ".trevalon-user.part",
                                             ".trevalon-.part",
                                             ".trevalon-12a.part",
                                             ".trevalon--5.part",
                                             ".trevalon-+5.part",
                                             ".trevalon-001.part",
                                             ".trevalon-99999999999999999999.part",
                                             ".trevalon-123456789012345678901.part"};
    for (const std::string& name : others)
        Touch(name);
    fs::create_directory(m_Folder / ".trevalon-3.part");

    ASSERT_TRUE(TAtomicFile(m_Target).Commit());
    std::vector<std::string> expected = others;
    expected.insert(expected.end(), {".trevalon-3.part", "target"});
    EXPECT_THAT(Names(), testing::UnorderedElementsAreArray(expected));

    // As at a start while a write is under way.
    TAtomicFile underWay(m_Target);
    underWay.Write("new");
    TAtomicFile::RemoveLeftovers(m_Folder);
    EXPECT_TRUE(underWay.Commit());
    EXPECT_EQ(Content(), "new");
    EXPECT_THAT(Names(), testing::UnorderedElementsAreArray(expected));
}

// A write would otherwise cost more as its folder fills.
TEST_F(AtomicFile, LaterWritesOfTheRunLeaveTheFolderAlone)
{
    ASSERT_TRUE(TAtomicFile(m_Target).Commit());
    Touch(".trevalon-17.part");
    fs::create_directory_symlink(m_Folder, m_Folder / "link");
    for (const fs::path& path : {m_Folder / "second", m_Folder / "link/third", m_Folder / "./target"})
        EXPECT_TRUE(TAtomicFile(path).Commit()) << path;
    EXPECT_THAT(Names(), testing::Contains(".trevalon-17.part"));

    TAtomicFile::RemoveLeftovers(m_Folder / "link");
    EXPECT_THAT(Names(), testing::UnorderedElementsAre("link", "second", "third", "target"));
}

TEST_F(AtomicFile, AFolderWithoutLocksIsWrittenUnlockedAndItsFilesAreLeft)
{
    Touch(".trevalon-17.part");
    std::optional<TFailingLocks> failingLocks(std::in_place);
    for (const int error : {ENOLCK, EOPNOTSUPP, EINVAL})
    {
        TFailingLocks::Error = error;
        TAtomicFile file(m_Target);
        file.Write(std::to_string(error));
        // As the start of another run, which cannot lock either, while this write is under way.
        TAtomicFile::RemoveLeftovers(m_Folder);
        const bool committed = file.Commit();
        if (error == EINVAL)
        {
            EXPECT_FALSE(committed);
            EXPECT_EQ(file.Error(), std::errc::invalid_argument);
        }
        else
        {
            EXPECT_TRUE(committed) << error;
            EXPECT_EQ(Content(), std::to_string(error));
        }
        EXPECT_THAT(Names(), testing::UnorderedElementsAre(".trevalon-17.part", "target")) << error;
    }
    failingLocks.reset();
    TAtomicFile::RemoveLeftovers(m_Folder);
    EXPECT_THAT(Names(), testing::UnorderedElementsAre("target"));
}
