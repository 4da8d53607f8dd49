// Opens and reads the files that an operator or another program may swap for something else: only a regular file is
// read, a pipe or a device put in its place is refused at once, and no more is read than a file of its kind can hold.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <system_error>

class TRegularFile
{
public:
    // A link is followed. Anything but a regular file of at most `largest` bytes, as opened, is refused. The open
    // never waits, as it would for a pipe that nobody writes.
    TRegularFile(const std::filesystem::path& path, std::uint64_t largest);
    // Holds no file.
    TRegularFile() = default;
    TRegularFile(TRegularFile&& other) noexcept;
    TRegularFile& operator=(TRegularFile&& other) noexcept;
    ~TRegularFile();

    bool IsOpen() const { return m_Descriptor >= 0; }
    // Why the file was refused.
    std::error_code Error() const { return m_Error; }
    // When it was opened.
    std::uint64_t Size() const { return m_Size; }

    // What the file holds from the offset on, up to the span's size: fewer bytes only at the file's end. Nothing
    // after a failed read.
    std::optional<std::size_t> ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) const;

    // For a reader of the file's own, which must not close it: the file closes it with itself.
    int Descriptor() const { return m_Descriptor; }

private:
    int m_Descriptor = -1;
    std::uint64_t m_Size = 0;
    std::error_code m_Error;
};

// Nothing unless the path names a regular file that can be read and holds at most `largest` bytes, also after it grew
// while it was read.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::uint64_t largest);
