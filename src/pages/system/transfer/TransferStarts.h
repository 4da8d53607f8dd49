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

// Sends nothing for a file that cannot be uploaded. The reply is not awaited. Returns the length that it told.
std::optional<uint32_t> SendFileLength(Intp::TDevice& device, const QString& path);
// Why a file that exists cannot be uploaded, if it cannot: an empty one would wipe what the device holds.
std::optional<TRowStatus> UploadRefusal(const QString& path);
// Why the operator's choice is no file to upload, if it is none, such as a device file, a pipe or a removed file.
std::optional<TRowStatus> NoFileReason(const QString& path);

// A file that no longer has the length the device was told fails as one that cannot be read, with nothing sent.
template <class S>
TStart StartUpload(Intp::TDevice& device, Intp::TWizard& owner, const QString& path,
                   std::optional<uint32_t> announced = std::nullopt)
{
    if (auto refusal = UploadRefusal(path))
        return std::move(*refusal);
    auto session = std::make_shared<S>(path.toStdString(), announced);
    if (!session->MatchesAnnouncement())
        return FailureOf(Intp::stBadReply);
    return Intp::TSession::Start(std::move(session), device, &owner);
}

// Tells the device the length of the file as it is now, and uploads it. A device that is taking another upload is told
// nothing, since it would take that one by the new length.
template <class S>
TStart StartAnnouncedUpload(Intp::TDevice& device, Intp::TWizard& owner, const QString& path)
{
    if (Intp::TUploadSession::IsUnderWay(device.GetMac(), S::Command))
        return Failure(FailToSend);
    const std::optional<uint32_t> announced = SendFileLength(device, path);
    return StartUpload<S>(device, owner, path, announced);
}

// A file as it was read whole when a run started. Each device of the run is sent these bytes, and only while the file
// still holds them, so that a file changed during the run never reaches a device cut or mixed.
struct TFixedImage
{
    QString Path;
    Intp::TUploadImage Bytes; // none when the file could not be uploaded then
    TRowStatus Refusal = Failure(FailToSend);
};

TFixedImage FixImage(const QString& path);
// Whether the file at the image's path, as opened now, has the image's length and bytes. It reads the file once.
bool StillHolds(const TFixedImage& image);

// Tells the device the image's length and uploads the image. A file that no longer holds it fails as one that cannot
// be read, with nothing sent.
template <class S>
TStart StartFixedUpload(Intp::TDevice& device, Intp::TWizard& owner, const TFixedImage& image)
{
    if (Intp::TUploadSession::IsUnderWay(device.GetMac(), S::Command))
        return Failure(FailToSend);
    if (!image.Bytes)
        return image.Refusal;
    if (!StillHolds(image))
        return FailureOf(Intp::stBadReply);
    Intp::StartSession<Intp::TSessionFileLenSet>(device, nullptr, Intp::TFileLength{uint32_t(image.Bytes->size())});
    return Intp::StartSession<S>(device, &owner, image.Bytes);
}

template <class S>
TStart StartTftp(Intp::TDevice& device, Intp::TWizard& owner, uint32_t server, const std::string& name)
{
    return Intp::StartSession<S>(device, &owner, Intp::TTftpRequest{.Server = server, .FileName = name});
}

} // namespace Transfer
