#include "protocol/sessions/Transfers.h"

#include "protocol/TypeWord.h"

namespace Intp
{
namespace
{

// The last block of a backup carries this number in place of its position.
constexpr uint16_t LastBlock = 0xFFFF;

// What else a device may answer to an uploaded block.
constexpr uint32_t tcAgain = 3;
constexpr uint32_t tcBurstOf32 = 5;
constexpr uint32_t tcBurstOf16 = 6;

constexpr TDuration EchoWindow{500};

bool AsksForBlocks(uint32_t code)
{
    return code == tcRunning || code == tcAgain || code == tcBurstOf32 || code == tcBurstOf16;
}

int BurstOf(uint32_t code)
{
    if (code == tcBurstOf32)
        return 32;
    return code == tcBurstOf16 ? 16 : 1;
}

} // namespace

void TTransferSession::ReportProgress(TProgress progress, std::string_view name)
{
    TResult result = MakeResult(stOk);
    result.Name = name;
    result.Final = false;
    result.Progress = progress;
    Report(result);
}

void TTransferSession::FinishWith(TStatus status, TProgress progress)
{
    TResult result = MakeResult(status);
    result.Progress = progress;
    Report(result);
}

// Backup

TSessionBasicsBackupBuildin::TSessionBasicsBackupBuildin(const std::filesystem::path& target,
                                                         std::optional<uint32_t> length)
    : TTransferSession(Command, "Backup", 2 + BlockSize),
      m_File(target, TAtomicFile::TAccess::OwnerOnly),
      m_Length(length)
{}

bool TSessionBasicsBackupBuildin::FillPayload(TDevice&, TWriter& out)
{
    out.U16(m_NextBlock);
    return m_File.IsOpen();
}

void TSessionBasicsBackupBuildin::OnPayload(TDevice& device, TStatus status, TReader in)
{
    if (status != stOk)
        return Finish(status);
    const uint16_t block = in.U16();
    const bool isLast = block == LastBlock;
    if (!isLast && block != m_NextBlock)
        return;

    if (!m_File.Write(in.Bytes(isLast ? LastBlockSize(device) : BlockSize)) || (isLast && !m_File.Commit()))
    {
        SessionCallback().ShowNotice("writeFile");
        return Finish(stBadReply);
    }
    if (isLast)
        return FinishWith(stOk, {m_NextBlock, tcDone});

    ++m_NextBlock;
    ReportProgress({block, tcRunning});
    if (TDevice* const stillThere = GetDevice(GetId().Mac); stillThere && IsPending())
        SendRequest(*stillThere);
}

void TSessionBasicsBackupBuildin::OnTimeout()
{
    if (m_Resends++ >= MaxResends)
        Finish(stTimeout);
    else if (TDevice* const device = GetDevice(GetId().Mac))
        SendRequest(*device);
}

// Other models' copies keep their padding: stored reference files are compared byte for byte.
size_t TSessionBasicsBackupBuildin::LastBlockSize(const TDevice& device) const
{
    if (!m_Length || !CutsLastBackupBlock(device.GetType()) || *m_Length == (m_NextBlock + 1) * BlockSize)
        return BlockSize;
    return *m_Length % BlockSize;
}

// Upload

TUploadSession::TUploadSession(TCommand command, std::string_view name, const std::filesystem::path& source,
                               std::optional<uint32_t> announced)
    : TTransferSession(command, name, 4), m_Announced(announced)
{
    // Only a plain file is opened, without waiting for a pipe's writer. The length is that of the file as opened,
    // since a copy renamed over the path in between would otherwise be sent cut to the earlier one's length.
    TRegularFile file(source, MaxFileSize);
    if (file.IsOpen() && file.Size() > 0)
    {
        m_Size = file.Size();
        m_File = std::move(file);
    }
}

TUploadSession::TUploadSession(TCommand command, std::string_view name, TUploadImage image)
    : TTransferSession(command, name, 4)
{
    if (image && !image->empty() && image->size() <= MaxFileSize)
    {
        m_Size = image->size();
        m_Announced = uint32_t(m_Size);
        m_Image = std::move(image);
    }
}

bool TUploadSession::FillPayload(TDevice& device, TWriter& out)
{
    if (!HasSource() || !MatchesAnnouncement() || !ReadBlock(0, out))
        return false;
    // An earlier upload would take this one's replies and answer them from its own file.
    if (IsUnderWay(device.GetMac(), GetId().Command))
        return false;
    if (const TSession* const earlier = FindSession(device.GetMac(), GetId().Command))
        EndSession(earlier->GetId());
    return true;
}

bool TUploadSession::IsUnderWay(TMacAddr mac, TCommand command)
{
    const auto* const earlier = dynamic_cast<const TUploadSession*>(FindSession(mac, command));
    return earlier && !earlier->m_Failed;
}

void TUploadSession::OnPayload(TDevice& device, TStatus status, TReader in)
{
    if (status != stOk)
        return Finish(status);
    const TProgress reply{.Block = in.U16(), .Code = in.U16()};
    if (AsksForBlocks(reply.Code) && IsEcho(reply))
        return;

    m_Failed = reply.Code == tcFailed;
    if (reply.Code == tcDone)
    {
        FinishWith(stOk, reply);
    }
    else if (AsksForBlocks(reply.Code))
    {
        SendRequested(device, reply);
    }
    else
    {
        m_Resends = MaxResends;
        SessionCallback().ExtendTimer(*this);
        ReportProgress(reply, GetName());
    }
}

// A station with two addresses in the device's subnet sends each block twice and gets each reply twice, the copy
// perhaps several blocks later. Answering both would double the traffic with every block.
bool TUploadSession::IsEcho(TProgress reply)
{
    const TDuration now = Timers().Now();
    const auto [answered, isFirst] = m_AnsweredAt.try_emplace({reply.Block, reply.Code}, now);
    if (!isFirst && now < answered->second + EchoWindow)
        return true;
    answered->second = now;
    return false;
}

void TUploadSession::SendRequested(const TDevice& device, TProgress reply)
{
    const bool again = reply.Code == tcAgain;
    m_Block = static_cast<uint16_t>(again ? reply.Block : reply.Block + 1);
    m_Burst = again ? m_Burst : BurstOf(reply.Code);
    m_Code = reply.Code;
    m_Resends = 0;

    const TProgress progress{m_Block, reply.Code};
    if (SendBlocks(device, BurstOf(reply.Code), progress))
        ReportProgress(progress);
}

void TUploadSession::OnTimeout()
{
    if (m_Resends++ >= MaxResends)
        return Finish(stTimeout);
    if (const TDevice* const device = GetDevice(GetId().Mac))
        SendBlocks(*device, m_Burst, {m_Block, m_Code});
}

// False when a block could not be read, which ends the upload.
bool TUploadSession::SendBlocks(const TDevice& device, int count, TProgress progress)
{
    for (int i = 0; i < count; ++i)
    {
        TWriter payload;
        const bool isRead = ReadBlock(static_cast<uint16_t>(m_Block + i), payload);
        Send(device, payload.Data(), isRead ? stOk : stBadReply); // the status tells the device to give up
        if (!isRead)
        {
            FinishWith(stBadReply, progress);
            return false;
        }
    }
    return true;
}

// Always writes a whole block; what lies past the end of the file is zero. A file cut since the upload began fails
// the read, since the device would otherwise store zeros in place of what it held and report success.
bool TUploadSession::ReadBlock(uint16_t block, TWriter& out)
{
    std::array<uint8_t, BlockSize> data{};
    const uintmax_t offset = uintmax_t{block} * BlockSize;
    const uintmax_t inFile = offset < m_Size ? std::min<uintmax_t>(BlockSize, m_Size - offset) : 0;
    out.U16(block);
    if (m_Image)
    {
        if (inFile > 0)
            std::copy_n(m_Image->begin() + std::ptrdiff_t(offset), inFile, data.begin());
        out.Bytes(data);
        return true;
    }
    const auto read = m_File.ReadAt(offset, data);
    out.Bytes(data);
    return read && *read >= inFile;
}

// TFTP

void TTftpRequest::Encode(TWriter& out) const
{
    out.Ipv4(Server);
    out.U16(Port);
    out.Text(FileName, NameSize);
}

bool TTftpSession::FillPayload(TDevice&, TWriter& out)
{
    m_Request.Encode(out);
    return true;
}

void TTftpSession::OnPayload(TDevice&, TStatus status, TReader in)
{
    const uint32_t code = in.U32();
    if (status != stOk)
        Finish(status);
    else if (code == tcRunning || code == tcWritingFlash)
        ReportProgress({.Code = code});
    else
        FinishWith(stOk, {.Code = code == tcDone ? tcDone : tcFailed});
}

} // namespace Intp
