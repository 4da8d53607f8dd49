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
    // no file that a write still under way holds, and no file that the folder cannot lock. The first write into a
    // folder in a run does the same for its own folder, and no later one of that run, so that a write costs no more
    // as its folder fills. Safe from any thread.
    static void RemoveLeftovers(const std::filesystem::path& folder);

    // Takes the place of flock, so that a test can act as a folder without locks does; null puts flock back.
    using TLockCall = int (*)(int descriptor, int operation);
    static void ReplaceLockCall(TLockCall lock);

private:
    // Removes the leftovers of the target's folder if no write of this run has.
    void CleanOnce() const;
    bool Create(unsigned mode);
    bool Fail(int error);
    void Discard();

    std::filesystem::path m_Target;
    std::filesystem::path m_Temporary;
    std::FILE* m_File = nullptr;
    // Holds the temporary file's lock, which tells a write under way from a leftover where the folder has locks.
    int m_Lock = -1;
    std::error_code m_Error;
};
