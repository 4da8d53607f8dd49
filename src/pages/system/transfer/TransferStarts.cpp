#include "pages/system/transfer/TransferStarts.h"

#include "netutil/RegularFile.h"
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

std::optional<TRowStatus> NoFileReason(const QString& path)
{
    if (FileExists(path))
        return std::nullopt;
    return TRowStatus{TState::Waiting, FailToSend}; // what a run would say of it
}

} // namespace Transfer
