#include "pages/system/web/Downloads.h"

#include "netutil/AtomicFile.h"
#include "ui/Messages.h"

#include <QFileInfo>
#include <QPointer>
#include <QWebEngineDownloadRequest>

namespace
{

// The name comes from the device, which has no say in the folder.
std::optional<QString> ChooseTarget(QString fileName)
{
    return Ui::ChooseFileToSave({.Path = QFileInfo(fileName.replace('\\', '/')).fileName()});
}

void ReportFailure(const QString& path, const QString& reason)
{
    Ui::ShowError("Cannot save " + path, reason);
}

} // namespace

void OfferDownload(QWebEngineDownloadRequest& download)
{
    const QPointer request(&download);
    const std::optional<QString> path = ChooseTarget(download.suggestedFileName());
    if (!path || !request)
        return;

    const QFileInfo target(*path);
    request->setDownloadDirectory(target.absolutePath());
    request->setDownloadFileName(target.fileName());
    QObject::connect(request, &QWebEngineDownloadRequest::stateChanged, [request, path = *path](auto state) {
        if (state == QWebEngineDownloadRequest::DownloadCompleted)
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        else if (state == QWebEngineDownloadRequest::DownloadInterrupted)
            ReportFailure(path, request->interruptReasonString());
    });
    request->accept();
}

void OfferDownload(const QString& fileName, const QByteArray& content)
{
    const std::optional<QString> path = ChooseTarget(fileName);
    if (!path)
        return;

    TAtomicFile file(QFile::encodeName(*path).toStdString(), TAtomicFile::TAccess::OwnerOnly);
    file.Write(std::string_view(content.constData(), size_t(content.size())));
    if (!file.Commit())
        ReportFailure(*path, QString::fromStdString(file.Error().message()));
}
