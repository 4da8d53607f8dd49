#include "pages/system/transfer/TransferStarts.h"

#include "pages/system/transfer/TransferNames.h"
#include "protocol/TypeWord.h"
#include "protocol/sessions/Basics.h"
#include "protocol/sessions/Options.h"

#include <QFile>
#include <QFileInfo>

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
    // The session takes only a regular file. Any other reads as empty, and a pipe would not even open until written.
    QFile file(path);
    if (!FileExists(path) || !file.open(QIODevice::ReadOnly) || UploadRefusal(path))
        return std::nullopt;
    const auto length = uint32_t(file.size());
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
    QFile file(path);
    if (!FileExists(path) || !file.open(QIODevice::ReadOnly))
        return image;
    if (file.size() == 0)
        image.Refusal = Failure("File is empty");
    else if (file.size() > qint64{TUploadSession::MaxFileSize})
        image.Refusal = Failure("File too large");
    else if (std::vector<uint8_t> bytes(size_t(file.size()));
             file.read(reinterpret_cast<char*>(bytes.data()), file.size()) == file.size())
        image.Bytes = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    return image;
}

bool StillHolds(const TFixedImage& image)
{
    QFile file(image.Path);
    if (!image.Bytes || !FileExists(image.Path) || !file.open(QIODevice::ReadOnly) ||
        file.size() != qint64(image.Bytes->size()))
        return false;
    // A piece at a time, so that a check costs no second copy of the image.
    std::array<char, 64 * 1024> piece;
    for (size_t offset = 0; offset < image.Bytes->size();)
    {
        const qint64 read = file.read(piece.data(), qint64(std::min(piece.size(), image.Bytes->size() - offset)));
        if (read <= 0 || !std::equal(piece.begin(), piece.begin() + read, image.Bytes->begin() + qint64(offset),
                                     [](char a, uint8_t b) { return uint8_t(a) == b; }))
            return false;
        offset += size_t(read);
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
