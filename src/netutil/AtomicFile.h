// Writes a file beside its target and renames it over the target when complete, so that a failure or a crash never
// leaves half a file or destroys the earlier one.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string_view>
#include <system_error>

class TAtomicFile
{
public:
    enum class TAccess
    {
        // That of the file being replaced, or the user's default for a new one.
        Usual,
        OwnerOnly
    };

    // A symbolic link is followed. The target must be a writable plain file, or not exist.
    explicit TAtomicFile(const std::filesystem::path& target, TAccess access = TAccess::Usual);
    TAtomicFile(const TAtomicFile&) = delete;
    TAtomicFile& operator=(const TAtomicFile&) = delete;
    // Without a successful Commit the target stays as it was.
    ~TAtomicFile() { Discard(); }

    // False when the file could not be created, after any failure, and after Commit.
    bool IsOpen() const { return m_File != nullptr; }

    // After one failure every later Write and the Commit fail too, so it is enough to check the Commit.
    bool Write(std::span<const uint8_t> bytes);
    bool Write(std::string_view text);
    [[nodiscard]] bool Commit();

    // Why the first failing step failed.
    std::error_code Error() const { return m_Error; }

    // Removes what writes of this program left in the folder when they were killed, and nothing else: no other file,
    // and no file that a write still under way holds. Every write calls it for its own folder.
    static void RemoveLeftovers(const std::filesystem::path& folder);

private:
    bool Create(unsigned mode);
    bool Fail(int error);
    void Discard();

    std::filesystem::path m_Target;
    std::filesystem::path m_Temporary;
    std::FILE* m_File = nullptr;
    // Holds the temporary file's lock, which tells a write under way from a leftover.
    int m_Lock = -1;
    std::error_code m_Error;
};
