// The files of the configuration scan: finding a device's reference, comparing with it, and keeping a dated copy.
#pragma once

#include "pages/system/transfer/TransferNames.h"

#include <QDateTime>
#include <QStringList>

struct TReference
{
    bool Exists = false;
    QString Text; // the file's name, or why there is none
};

// The source directory as it is at one moment.
class TReferenceFolder
{
public:
    explicit TReferenceFolder(const QString& path);

    TReference Find(const Transfer::TDeviceLabel& label, int type) const;

private:
    const QString m_Path;
    const QStringList m_Entries;
};

// Nothing when the file cannot be read whole, is not a regular file, or is larger than any configuration.
std::optional<QByteArray> ReadConfiguration(const QString& path);

// Writes "2024.03.05.2300 NAME" into the folder.
bool KeepDatedCopy(const QByteArray& content, const QString& folder, const QString& name, const QDateTime& now);
