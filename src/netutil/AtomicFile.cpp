#include "netutil/AtomicFile.h"

#include <cerrno>
#include <random>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    else if (Create(ownerOnly || replaces ? 0600 : 0666) && replaces && !ownerOnly)
        fchmod(fileno(m_File), old.st_mode & 0777);
}

bool TAtomicFile::Create(unsigned mode)
{
    // The name does not derive from the target's, which may already be as long as a name can be.
    std::random_device random;
    const auto path = m_Target.parent_path() / ("." + std::to_string(random()) + std::to_string(random()) + ".part");
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (descriptor < 0)
        return Fail(errno);
    m_Temporary = path;
    m_File = fdopen(descriptor, "wb");
    if (m_File)
        return true;
    close(descriptor);
    return Fail(ENOMEM);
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
    if (std::fclose(std::exchange(m_File, nullptr)) != 0 || std::rename(m_Temporary.c_str(), m_Target.c_str()) != 0)
        return Fail(errno);
    m_Temporary.clear();
    return true;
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
    if (!m_Temporary.empty())
        unlink(std::exchange(m_Temporary, {}).c_str());
}
