#include "netutil/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TRegularFile::TRegularFile(const std::filesystem::path& path, std::uint64_t largest)
{
    // O_NONBLOCK lets a pipe open without a writer; a regular file reads the same with it. O_NOCTTY keeps a terminal
    // put in the file's place from becoming the program's own.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
    {
        m_Error.assign(errno, std::generic_category());
        return;
    }
    struct stat opened = {};
    int error = 0;
    if (fstat(descriptor, &opened) != 0)
        error = errno;
    else if (!S_ISREG(opened.st_mode))
        error = S_ISDIR(opened.st_mode) ? EISDIR : EINVAL;
    else if (std::uint64_t(opened.st_size) > largest)
        error = EFBIG;
    if (error != 0)
    {
        close(descriptor);
        m_Error.assign(error, std::generic_category());
        return;
    }
    m_Descriptor = descriptor;
    m_Size = std::uint64_t(opened.st_size);
}

TRegularFile::TRegularFile(TRegularFile&& other) noexcept
    : m_Descriptor(std::exchange(other.m_Descriptor, -1)), m_Size(other.m_Size), m_Error(other.m_Error)
{}

TRegularFile& TRegularFile::operator=(TRegularFile&& other) noexcept
{
    if (this != &other)
    {
        if (m_Descriptor >= 0)
            close(m_Descriptor);
        m_Descriptor = std::exchange(other.m_Descriptor, -1);
        m_Size = other.m_Size;
        m_Error = other.m_Error;
    }
    return *this;
}

TRegularFile::~TRegularFile()
{
    if (m_Descriptor >= 0)
        close(m_Descriptor);
}

std::optional<std::size_t> TRegularFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) const
{
    std::size_t done = 0;
    while (m_Descriptor >= 0 && done < into.size())
    {
        const ssize_t read = pread(m_Descriptor, into.data() + done, into.size() - done, off_t(offset + done));
        if (read == 0)
            return done;
        if (read < 0 && errno != EINTR)
            return std::nullopt;
        done += read > 0 ? std::size_t(read) : 0;
    }
    return m_Descriptor >= 0 ? std::optional(done) : std::nullopt;
}

std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::uint64_t largest)
{
    const TRegularFile file(path, largest);
    if (!file.IsOpen())
        return std::nullopt;
    // One byte past the largest tells a file that grew beyond it while read.
    std::string text(std::size_t(file.Size()) + 1, '\0');
    for (std::size_t done = 0;;)
    {
        if (done == text.size())
        {
            if (text.size() > largest)
                return std::nullopt;
            text.resize(std::size_t(std::min<std::uint64_t>(largest + 1, std::uint64_t(text.size()) * 2)));
        }
        const auto read =
            file.ReadAt(done, std::span(reinterpret_cast<std::uint8_t*>(text.data()) + done, text.size() - done));
        if (!read)
            return std::nullopt;
        if (*read < text.size() - done)
        {
            text.resize(done + *read);
            return text;
        }
        done += *read;
    }
}
