#include "tools/scan/ScanFiles.h"

#include "netutil/AtomicFile.h"
#include "netutil/RegularFile.h"
#include "protocol/TypeWord.h"
#include "protocol/sessions/Transfers.h"

#include <QDir>
#include <QFile>

using namespace Transfer;

TReferenceFolder::TReferenceFolder(const QString& path)
    : m_Path(path), m_Entries(QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Unsorted))
{}

TReference TReferenceFolder::Find(const TDeviceLabel& label, int type) const
{
    const QString extension = Intp::IsScannedAsXml(type) ? XmlExtension : BinExtension;
    const QString name = FileStem(label, FolderTag(m_Path)) + extension;
    if (FileExists(m_Path + '/' + name))
        return {true, name};

    const QString ending = label.Ip + extension;
    const QString model = ModelInFileName(label.Model);
    bool hasAddress = false;
    for (const QString& entry : m_Entries)
    {
        if (!entry.endsWith(ending))
            continue;
        if (entry.contains(model))
            return {false, "Firmware or Kernel Ver. Mismatch"};
        hasAddress = true;
    }
    return {false, hasAddress ? "Model Mismatch" : "No Match File"};
}

std::optional<QByteArray> ReadConfiguration(const QString& path)
{
    // A device sends no more than its 16-bit block numbers reach; a larger file is none of its configurations.
    const auto content = ReadRegularFile(QFile::encodeName(path).toStdString(), Intp::TUploadSession::MaxFileSize);
    if (!content)
        return std::nullopt;
    return QByteArray::fromStdString(*content);
}

bool KeepDatedCopy(const QByteArray& content, const QString& folder, const QString& name, const QDateTime& now)
{
    const QString path = folder + '/' + now.toString("yyyy.MM.dd.HHmm ") + name;
    TAtomicFile copy(path.toStdString(), TAtomicFile::TAccess::OwnerOnly);
    copy.Write(std::string_view(content.constData(), size_t(content.size())));
    return copy.Commit();
}
