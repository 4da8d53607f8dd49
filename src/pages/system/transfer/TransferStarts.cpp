#include "pages/system/transfer/TransferStarts.h"

#include "netutil/RegularFile.h"
#include "pages/system/transfer/TransferNames.h"
#include "protocol/TypeWord.h"
#include "protocol/sessions/Basics.h"
#include "protocol/sessions/Options.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <limits>

using namespace Intp;

namespace Transfer
{

void KeepAliveByLldp(TDevice& device)
{
    QueryDevice<TSessionLldpGet>(&device);
}

void KeepAliveBySettings(TDevice& device)
{
    QueryDevice<TSessionBasicsSettingsGet>(&device);
}

std::optional<uint32_t> StoredLength(const TDevice& device)
{
    const auto& record = device.GetProperty<TPropertyFileLenGet>();
    return record.Valid ? std::optional(record.Length) : std::nullopt;
}

TStart StartDownload(TDevice& device, TWizard& owner, const QString& path, std::optional<uint32_t> length)
{
    return StartSession<TSessionBasicsBackupBuildin>(device, &owner, path.toStdString(), length);
}

TStart StartMeasuredDownload(TDevice& device, TWizard& owner, const QString& path, TWithoutLength rule)
{
    if (!CutsLastBackupBlock(device.GetType()))
        return StartDownload(device, owner, path, std::nullopt);

    // An earlier read that was never answered would take this one's reply. It must not end in silence, as another run
    // may be waiting for it: the scheduled scan goes on behind the backup wizard.
    while (TSession* const earlier = FindSession(device.GetMac(), TSessionFileLenGet::Command))
        earlier->Expire();

    TStart start = StartSession<TSessionFileLenGet>(device, &owner);
    start.Then = [&owner, path, rule](TDevice& measured, TStatus status) -> TStart {
        if (status != stOk && rule == TWithoutLength::Fail)
            return FailureOf(status);
        return StartDownload(measured, owner, path, status == stOk ? StoredLength(measured) : std::nullopt);
    };
    return start;
}

std::optional<uint32_t> SendFileLength(TDevice& device, const QString& path)
{
    // The session takes only a regular file, and the length told is that of the file as opened.
    const TRegularFile file(QFile::encodeName(path).toStdString(), TUploadSession::MaxFileSize);
    if (!file.IsOpen() || UploadRefusal(path))
        return std::nullopt;
    const auto length = uint32_t(file.Size());
    if (!StartSession<TSessionFileLenSet>(device, nullptr, TFileLength{length}))
        return std::nullopt;
    return length;
}

std::optional<TRowStatus> UploadRefusal(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return std::nullopt; // the session refuses to start, and the row says so
    if (file.size() == 0)
        return Failure("File is empty");
    if (file.size() > qint64{TUploadSession::MaxFileSize})
        return Failure("File too large");
    return std::nullopt;
}

TFixedImage FixImage(const QString& path)
{
    TFixedImage image{.Path = path};
    // Measured on the file as opened, like an upload's length, and read only if a regular file: a pipe would block.
    const TRegularFile file(QFile::encodeName(path).toStdString(), std::numeric_limits<uint64_t>::max());
    if (!file.IsOpen())
        return image;
    if (file.Size() == 0)
        image.Refusal = Failure("File is empty");
    else if (file.Size() > TUploadSession::MaxFileSize)
        image.Refusal = Failure("File too large");
    else if (std::vector<uint8_t> bytes(size_t(file.Size())); file.ReadAt(0, bytes) == bytes.size())
        image.Bytes = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    return image;
}

bool StillHolds(const TFixedImage& image)
{
    if (!image.Bytes)
        return false;
    const TRegularFile file(QFile::encodeName(image.Path).toStdString(), TUploadSession::MaxFileSize);
    if (!file.IsOpen() || file.Size() != image.Bytes->size())
        return false;
    // A piece at a time, so that a check costs no second copy of the image.
    std::array<uint8_t, 64 * 1024> piece;
    for (size_t offset = 0; offset < image.Bytes->size();)
    {
        const size_t wanted = std::min(piece.size(), image.Bytes->size() - offset);
        const auto read = file.ReadAt(offset, std::span(piece).first(wanted));
        if (!read || *read == 0 || !std::equal(piece.begin(), piece.begin() + *read, image.Bytes->begin() + offset))
            return false;
        offset += *read;
    }
    return true;
}

std::optional<TRowStatus> NoFileReason(const QString& path)
{
    if (FileExists(path))
        return std::nullopt;
    return TRowStatus{TState::Waiting, FailToSend}; // what a run would say of it
}

} // namespace Transfer
