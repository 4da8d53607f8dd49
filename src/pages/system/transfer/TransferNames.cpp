#include "pages/system/transfer/TransferNames.h"

#include "protocol/TypeWord.h"
#include "protocol/sessions/Basics.h"
#include "ui/Text.h"

#include <QDir>
#include <QFileInfo>

namespace Transfer
{

QString VersionText(uint16_t version)
{
    return QString::asprintf("v%d.%02d", version >> 8, version & 0xFF);
}

QString LetterVersionText(uint16_t version)
{
    const QString numbers = QString::asprintf("v%d.%d", version >> 12, version >> 5 & 0x7F);
    const int letter = version & 0x1F;
    return letter == 0 ? numbers : numbers + QChar('a' + letter - 1);
}

TDeviceLabel LabelOf(const Intp::TDevice& device, TFirmwareForm form)
{
    TDeviceLabel label{Ui::FromDevice(device.GetTypeName()), "Invalid", "Invalid", Ui::IpText(device.GetIp())};
    if (const auto& settings = device.GetProperty<Intp::TPropertyBasicsSettings>(); settings.Valid)
    {
        const bool hasLetter = form == TFirmwareForm::ByType && Intp::HasFirmwareLetter(device.GetType());
        label.Kernel = VersionText(settings.KernelVersion);
        label.Firmware = (hasLetter ? LetterVersionText : VersionText)(settings.FirmwareVersion);
    }
    return label;
}

QString ModelInFileName(QString model)
{
    return model.replace('/', '-');
}

QString FileStem(const TDeviceLabel& label, const QString& tag)
{
    const QString stem = QStringList{ModelInFileName(label.Model), label.Kernel, label.Firmware, label.Ip}.join('_');
    return tag.isEmpty() ? stem : stem + '_' + tag;
}

QString BackupExtension(int type)
{
    return Intp::BacksUpAsXml(type) ? XmlExtension : BinExtension;
}

QString DateTag(QDate date)
{
    return QString::asprintf("%04d%02d%d", date.year(), date.month(), date.day());
}

QString FolderTag(const QString& folder)
{
    return folder.section('/', -1, -1, QString::SectionSkipEmpty);
}

bool IsNamedAfter(const QString& path, const QString& model)
{
    const QString name = QFileInfo(path).fileName();
    return name.contains('_') && name.section('_', 0, 0) == ModelInFileName(model);
}

std::optional<QString> FindConfiguration(const QString& folder, const QString& stem)
{
    for (const char* extension : {BinExtension, XmlExtension})
        if (QString path = QDir(folder).filePath(stem + extension); FileExists(path))
            return path;
    return std::nullopt;
}

bool FileExists(const QString& path)
{
    return QFileInfo(path).isFile();
}

bool FolderExists(const QString& path)
{
    return QFileInfo(path).isDir();
}

} // namespace Transfer
