// Version texts, and the names of the configuration files that are built from them. Stored files depend on both.
#pragma once

#include "protocol/Device.h"

#include <QDate>
#include <QString>

namespace Transfer
{

enum class TFirmwareForm
{
    Plain,  // "v1.05"
    ByType, // "v1.17t" for the types that count with letters
};

// A device as a list shows it. Versions that were never read are "Invalid".
struct TDeviceLabel
{
    QString Model;
    QString Kernel;
    QString Firmware;
    QString Ip;
};

inline constexpr char BinExtension[] = ".bin";
inline constexpr char XmlExtension[] = ".xml";
inline constexpr char NamePattern[] = "(Model)_(Kernel Ver)_(Firmware Ver)_(IP)";
// What a list shows for a device whose file is not in the chosen folder.
inline constexpr char NoMatchingFile[] = "No Match Filename";
inline constexpr char OtherModelWarning[] = "Warnning : The file may not match for these devices.";

QString VersionText(uint16_t version);
QString LetterVersionText(uint16_t version);
TDeviceLabel LabelOf(const Intp::TDevice& device, TFirmwareForm form);

// The model as file names have it: "/" becomes "-".
QString ModelInFileName(QString model);
// "Model_v1.02_v2.05_192.168.1.10", with "_" and the tag after it if there is one.
QString FileStem(const TDeviceLabel& label, const QString& tag = {});
QString BackupExtension(int type);
// "2024035" for 5 March: the day has no leading zero.
QString DateTag(QDate date);
// The last part of a folder's path.
QString FolderTag(const QString& folder);

// Whether the name of the file starts with the model and "_".
bool IsNamedAfter(const QString& path, const QString& model);

// The path of the ".bin" file with this stem, or else of the ".xml" file.
std::optional<QString> FindConfiguration(const QString& folder, const QString& stem);
bool FileExists(const QString& path);
bool FolderExists(const QString& path);

} // namespace Transfer
