#include "netutil/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <limits>
#include <mutex>
#include <random>
#include <unordered_set>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// The temporary files of this program, and only they, have names of this form. The number is one of 64 bits in
// decimal; writes of earlier versions put two numbers of 32 bits side by side, and what they left is removed too.
struct TTemporaryName
{
    static constexpr std::string_view Prefix = ".trevalon-", Suffix = ".part";

    static std::string Of(uint64_t number) { return std::string(Prefix).append(std::to_string(number)).append(Suffix); }

    static bool Matches(std::string_view name)
    {
        if (name.size() < Prefix.size() + Suffix.size() || !name.starts_with(Prefix) || !name.ends_with(Suffix))
            return false;
        const std::string_view number = name.substr(Prefix.size(), name.size() - Prefix.size() - Suffix.size());
        if (IsWritten(number, std::numeric_limits<uint64_t>::max()))
            return true;
        for (size_t split = 1; split < number.size(); ++split)
            if (IsWritten(number.substr(0, split), std::numeric_limits<uint32_t>::max()) &&
                IsWritten(number.substr(split), std::numeric_limits<uint32_t>::max()))
                return true;
        return false;
    }

private:
    // As std::to_string writes a number no larger than that: digits only, and no leading zero.
    static bool IsWritten(std::string_view digits, uint64_t largest)
    {
        if (digits.empty() || (digits.size() > 1 && digits.front() == '0'))
            return false;
        uint64_t value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return error == std::errc() && end == digits.data() + digits.size() && value <= largest;
    }
};

bool IsSameFile(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

std::atomic<TAtomicFile::TLockCall> LockCall = flock;

int Lock(int descriptor, int operation)
{
    return LockCall.load()(descriptor, operation);
}

// What a folder that has no file locks says, as a network mount without its lock manager does. ENOTSUP has the value
// of EOPNOTSUPP on Linux, so this covers both.
static_assert(ENOTSUP == EOPNOTSUPP);
bool HasNoLocks(int error)
{
    return error == ENOLCK || error == EOPNOTSUPP;
}

// The folders cleaned in this run, by their canonical paths.
class TCleanedFolders
{
public:
    // True only the first time.
    bool Add(const std::filesystem::path& folder)
    {
        const std::scoped_lock lock(m_Mutex);
        return m_Folders.insert(folder.native()).second;
    }

private:
    std::mutex m_Mutex;
    std::unordered_set<std::string> m_Folders;
};

TCleanedFolders& CleanedFolders()
{
    static TCleanedFolders folders;
    return folders;
}

void Clean(const std::filesystem::path& folder)
{
    std::error_code failed;
    for (std::filesystem::directory_iterator entry(folder, failed), end; !failed && entry != end;
         entry.increment(failed))
    {
        const std::filesystem::path& path = entry->path();
        if (!TTemporaryName::Matches(path.filename().native()))
            continue;
        const int descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0)
            continue;
        struct stat opened = {}, named = {};
        if (Lock(descriptor, LOCK_EX | LOCK_NB) == 0 && fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) &&
            lstat(path.c_str(), &named) == 0 && IsSameFile(opened, named))
            unlink(path.c_str());
        close(descriptor);
    }
}

} // namespace

TAtomicFile::TAtomicFile(const std::filesystem::path& target, TAccess access)
{
    std::error_code isNew;
    m_Target = std::filesystem::canonical(target, isNew);
    if (isNew)
        m_Target = target;

    struct stat old = {};
    const bool replaces = stat(m_Target.c_str(), &old) == 0;
    const bool ownerOnly = access == TAccess::OwnerOnly;
    if (!m_Target.has_filename())
        Fail(ENOENT);
    else if (replaces && !S_ISREG(old.st_mode))
        Fail(S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
    else if (replaces && ::access(m_Target.c_str(), W_OK) != 0)
        Fail(errno);
    else if (CleanOnce(); Create(ownerOnly || replaces ? 0600 : 0666) && replaces && !ownerOnly)
        fchmod(fileno(m_File), old.st_mode & 0777);
}

void TAtomicFile::CleanOnce() const
{
    const std::filesystem::path parent = m_Target.parent_path();
    std::error_code failed;
    const std::filesystem::path folder = std::filesystem::canonical(parent.empty() ? "." : parent, failed);
    if (!failed && CleanedFolders().Add(folder))
        Clean(folder);
}

bool TAtomicFile::Create(unsigned mode)
{
    std::random_device random;
    // Another write may take the new file for a leftover in the moment before it is locked; then it takes another.
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        // The name does not derive from the target's, which may already be as long as a name can be.
        const auto path = m_Target.parent_path() / TTemporaryName::Of(uint64_t{random()} << 32 | random());
        const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (descriptor < 0)
            return Fail(errno);
        // The lock tells a write under way from a leftover, and ends with the process. A folder without locks is
        // written unlocked, and the clean-up, which cannot lock either, leaves its files.
        struct stat created = {};
        if ((Lock(descriptor, LOCK_EX) != 0 && !HasNoLocks(errno)) || fstat(descriptor, &created) != 0)
        {
            const int error = errno;
            unlink(path.c_str());
            close(descriptor);
            return Fail(error);
        }
        if (created.st_nlink == 0)
        {
            close(descriptor);
            continue;
        }
        // The lock belongs to the open file, so this descriptor keeps it until the rename, past the close of the other.
        m_Temporary = path;
        m_Lock = descriptor;
        const int writer = fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
        if (writer < 0)
            return Fail(errno);
        m_File = fdopen(writer, "wb");
        if (m_File)
            return true;
        close(writer);
        return Fail(ENOMEM);
    }
    return Fail(EAGAIN);
}

bool TAtomicFile::Write(std::span<const uint8_t> bytes)
{
    return Write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool TAtomicFile::Write(std::string_view text)
{
    if (!m_File)
        return false;
    return text.empty() || std::fwrite(text.data(), 1, text.size(), m_File) == text.size() || Fail(errno);
}

bool TAtomicFile::Commit()
{
    if (!m_File)
        return false;
    // The close may be what reports a failed write, so it comes before the rename. The file stays locked until the
    // rename, since another write would take an unlocked file for a leftover.
    if (std::fclose(std::exchange(m_File, nullptr)) != 0 || std::rename(m_Temporary.c_str(), m_Target.c_str()) != 0)
        return Fail(errno);
    m_Temporary.clear();
    close(std::exchange(m_Lock, -1));
    return true;
}

void TAtomicFile::RemoveLeftovers(const std::filesystem::path& folder)
{
    std::error_code failed;
    const std::filesystem::path canonical = std::filesystem::canonical(folder, failed);
    if (failed)
        return;
    CleanedFolders().Add(canonical);
    Clean(canonical);
}

void TAtomicFile::ReplaceLockCall(TLockCall lock)
{
    LockCall = lock ? lock : flock;
}

bool TAtomicFile::Fail(int error)
{
    m_Error.assign(error, std::generic_category());
    Discard();
    return false;
}

void TAtomicFile::Discard()
{
    if (m_File)
        std::fclose(std::exchange(m_File, nullptr));
    // Removed before it is unlocked, so that no other write can take it for a leftover and then reuse its name.
    if (!m_Temporary.empty())
        unlink(std::exchange(m_Temporary, {}).c_str());
    if (m_Lock >= 0)
        close(std::exchange(m_Lock, -1));
}
