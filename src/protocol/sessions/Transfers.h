// File transfers: configuration backup and uploads in blocks over the protocol itself, and transfers through a TFTP
// server. Each reports its progress without a log name, and TResult::Progress carries one of the codes below.
#pragma once

#include "netutil/AtomicFile.h"
#include "netutil/RegularFile.h"
#include "protocol/SessionKinds.h"

#include <map>
#include <memory>

namespace Intp
{

// A device's own failure is status 0 with tcFailed.
constexpr uint32_t tcRunning = 0;
constexpr uint32_t tcWritingFlash = 1;
constexpr uint32_t tcDone = 2;
constexpr uint32_t tcFailed = 4;

// File lengths

struct TFileLength
{
    uint32_t Length = 0;

    void Decode(TReader& in) { Length = in.U32(); }
    void Encode(TWriter& out) const { out.U32(Length); }
};

// Of the device's configuration.
struct TPropertyFileLenGet : TRecord<0x121>, TFileLength
{
};

using TSessionFileLenGet = TGet<TPropertyFileLenGet, "FileLenGet", 4>;
// Of the file that is about to be uploaded.
using TSessionFileLenSet = TAction<0x120, "FileLenSet", TFileLength>;

class TTransferSession : public TCommandSession
{
public:
    static constexpr size_t BlockSize = 512;

protected:
    static constexpr TDuration ResendInterval{3000};
    static constexpr int MaxResends = 5;

    using TCommandSession::TCommandSession;

    void ReportProgress(TProgress progress, std::string_view name = {});
    void FinishWith(TStatus status, TProgress progress);
};

// Asks for one block after another. The target file is replaced only by a complete copy.
class TSessionBasicsBackupBuildin final : public TTransferSession
{
public:
    static constexpr TCommand Command = 0x101;

    // It does not start when the file cannot be created. Some models need the length to cut their last block.
    explicit TSessionBasicsBackupBuildin(const std::filesystem::path& target, std::optional<uint32_t> length = {});

private:
    TDuration GetInterval() const override { return ResendInterval; }
    bool FillPayload(TDevice&, TWriter& out) override;
    void OnPayload(TDevice& device, TStatus status, TReader in) override;
    void OnTimeout() override;
    size_t LastBlockSize(const TDevice& device) const;

    TAtomicFile m_File;
    std::optional<uint32_t> m_Length;
    uint16_t m_NextBlock = 0;
    int m_Resends = 0; // in the whole transfer
};

// A file read whole, so that each device of a run can be sent the same bytes whatever happens to the file meanwhile.
using TUploadImage = std::shared_ptr<const std::vector<uint8_t>>;

// The device decides which blocks come next, and finally says that it is writing its flash and that it is done. After
// tcFailed the session stays pending until the device's last word, or until another upload takes its place.
class TUploadSession : public TTransferSession
{
public:
    // What 16-bit block numbers reach.
    static constexpr uintmax_t MaxFileSize = BlockSize * 0x10000;

    // Whether the file has the length that the device was told, if it was told one. A device takes as many bytes as it
    // was told, so a file of another size would leave it with a cut copy or one padded with zeros.
    bool MatchesAnnouncement() const { return !m_Announced || !HasSource() || m_Size == *m_Announced; }
    // Whether an upload of this command to the device is under way, which holds up any other.
    static bool IsUnderWay(TMacAddr mac, TCommand command);

protected:
    // It does not start when the file cannot be read, is empty or is too large, does not match the announced length,
    // or while such an upload is under way. A device takes an empty upload for a whole file, and so loses what it held.
    TUploadSession(TCommand command, std::string_view name, const std::filesystem::path& source,
                   std::optional<uint32_t> announced);
    // Sends the image, whose length the device has been told. Nothing reads a file during the upload.
    TUploadSession(TCommand command, std::string_view name, TUploadImage image);

private:
    bool HasSource() const { return m_Image || m_File.IsOpen(); }
    TDuration GetInterval() const override { return ResendInterval; }
    bool FillPayload(TDevice& device, TWriter& out) override;
    void OnPayload(TDevice& device, TStatus status, TReader in) override;
    void OnTimeout() override;

    bool IsEcho(TProgress reply);
    void SendRequested(const TDevice& device, TProgress reply);
    bool SendBlocks(const TDevice& device, int count, TProgress progress);
    bool ReadBlock(uint16_t block, TWriter& out);

    TRegularFile m_File;
    TUploadImage m_Image; // in place of the file
    uintmax_t m_Size = 0; // when the upload began
    std::optional<uint32_t> m_Announced;
    uint16_t m_Block = 0; // the first of the last burst
    int m_Burst = 1;
    uint32_t m_Code = tcRunning; // of the reply that asked for the last burst
    int m_Resends = 0;           // since the last reply
    bool m_Failed = false;
    std::map<std::pair<uint32_t, uint32_t>, TDuration> m_AnsweredAt; // by a reply's block and code
};

template <TCommand N, TLogName Name>
class TSessionBasicsUpgradeBuildinBase final : public TUploadSession
{
public:
    static constexpr TCommand Command = N;

    explicit TSessionBasicsUpgradeBuildinBase(const std::filesystem::path& source,
                                              std::optional<uint32_t> announced = {})
        : TUploadSession(N, Name, source, announced)
    {}
    explicit TSessionBasicsUpgradeBuildinBase(TUploadImage image) : TUploadSession(N, Name, std::move(image)) {}
};

using TSessionBasicsUpgradeBuildin = TSessionBasicsUpgradeBuildinBase<0x100, "Upgrade">;
using TSessionBasicsRestoreBuildin = TSessionBasicsUpgradeBuildinBase<0x102, "Restore">;

struct TTftpRequest
{
    static constexpr size_t NameSize = 32;

    uint32_t Server = 0;
    uint16_t Port = 69;
    std::string FileName;

    void Encode(TWriter& out) const;
};

// The device talks to the server itself; the station only follows its progress.
class TTftpSession : public TTransferSession
{
public:
    using TRequest = TTftpRequest;

protected:
    TTftpSession(TCommand command, std::string_view name, TTftpRequest request)
        : TTransferSession(command, name, 4), m_Request(std::move(request))
    {}

private:
    bool FillPayload(TDevice&, TWriter& out) override;
    void OnPayload(TDevice&, TStatus status, TReader in) override;

    TTftpRequest m_Request;
};

template <TCommand N, TLogName Name>
class TSessionBasicsUpgradeTftpBase final : public TTftpSession
{
public:
    static constexpr TCommand Command = N;

    explicit TSessionBasicsUpgradeTftpBase(TTftpRequest request) : TTftpSession(N, Name, std::move(request)) {}
};

using TSessionBasicsBackupTftp = TSessionBasicsUpgradeTftpBase<0x109, "TftpBackup">;
using TSessionBasicsRestoreTftp = TSessionBasicsUpgradeTftpBase<0x10A, "TftpRestore">;
using TSessionBasicsUpgradeTftp = TSessionBasicsUpgradeTftpBase<0x10B, "TftpUpd">;

} // namespace Intp
