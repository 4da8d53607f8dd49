// Starting one device's transfer, and the requests that go with it.
#pragma once

#include "pages/system/transfer/TransferRunner.h"
#include "protocol/sessions/Transfers.h"

namespace Transfer
{

// How many backups or restores "Fast Mode" runs at once.
constexpr int FastModeLimit = 10;

void KeepAliveByLldp(Intp::TDevice& device);
void KeepAliveBySettings(Intp::TDevice& device);

// The length of the configuration, as the device last reported it.
std::optional<uint32_t> StoredLength(const Intp::TDevice& device);
TStart StartDownload(Intp::TDevice& device, Intp::TWizard& owner, const QString& path, std::optional<uint32_t> length);

enum class TWithoutLength
{
    Fail,
    GoOn,
};

// First asks for the present length if the device's last block is cut by it.
TStart StartMeasuredDownload(Intp::TDevice& device, Intp::TWizard& owner, const QString& path, TWithoutLength rule);

// Sends nothing for a file that cannot be uploaded. The reply is not awaited.
void SendFileLength(Intp::TDevice& device, const QString& path);
// Why a file that exists cannot be uploaded, if it cannot: an empty one would wipe what the device holds.
std::optional<TRowStatus> UploadRefusal(const QString& path);

template <class S>
TStart StartUpload(Intp::TDevice& device, Intp::TWizard& owner, const QString& path)
{
    if (auto refusal = UploadRefusal(path))
        return std::move(*refusal);
    return Intp::StartSession<S>(device, &owner, path.toStdString());
}

template <class S>
TStart StartTftp(Intp::TDevice& device, Intp::TWizard& owner, uint32_t server, const std::string& name)
{
    return Intp::StartSession<S>(device, &owner, Intp::TTftpRequest{.Server = server, .FileName = name});
}

} // namespace Transfer
