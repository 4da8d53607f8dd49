// What the tests of backups, restores and upgrades share: sample files, devices that stall, and reading a list's rows.
#pragma once

#include "lab/commands/Transfers.h"
#include "ui/Table.h"

#include <QTemporaryDir>

namespace TransferKit
{

inline constexpr uint16_t Upgrade = 0x100;
inline constexpr uint16_t Backup = 0x101;
inline constexpr uint16_t Restore = 0x102;
inline constexpr uint16_t Reboot = 0x103;
inline constexpr uint16_t GetSys = 0x104;
inline constexpr uint16_t FileLenSet = 0x120;
inline constexpr uint16_t FileLenGet = 0x121;
inline constexpr uint16_t LldpGet = 0xB00;

// The codes of a device's reply to a block.
inline constexpr uint16_t WritingFlash = 1;
inline constexpr uint16_t Complete = 2;
inline constexpr uint16_t Failed = 4;

// Bytes that differ with the seed and from block to block.
Lab::TBytes Pattern(size_t size, unsigned seed);
// Returns the path.
QString WriteFile(const QString& path, const Lab::TBytes& content);
Lab::TBytes ReadFile(const QString& path);
QStringList FilesIn(const QString& folder);

Lab::TBytes& ConfigurationOf(Lab::TDevice& remote);
Lab::TBytes& FirmwareOf(Lab::TDevice& remote);
// The lengths that the device has been told, oldest first.
std::vector<uint32_t> ToldLengths(const Lab::TDevice& remote);

// Makes the device answer the first block of an upload with this code, and then wait.
void StallUpload(Lab::TDevice& remote, uint16_t command, uint16_t code);
void SendUploadCode(Lab::TDevice& remote, uint16_t command, uint16_t code);

// For each device, the seconds at which it received one command, as a test that steps the clock notes them.
class TArrivals
{
public:
    TArrivals(std::vector<Lab::TDevice*> remotes, uint16_t command);
    // Those received since the last note, or since construction, arrived at this second.
    void Note(int second);

    std::vector<std::vector<int>> Seconds;

private:
    std::vector<Lab::TDevice*> m_Remotes;
    uint16_t m_Command;
    std::vector<size_t> m_Counted;
};

// Both in the order shown.
std::vector<Ui::TPicture> Pictures(const Ui::TTable& table);
QStringList Column(const Ui::TTable& table, const QString& title);

} // namespace TransferKit
