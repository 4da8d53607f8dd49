// Reads syslog files with Qt's XML reader, which has no part in writing them.
#pragma once

#include <QMap>
#include <QStringList>

#include <vector>

struct TSyslogFile
{
    // Throws unless the file is well-formed.
    explicit TSyslogFile(const QString& path);

    // The text of an element, or the "EventId", of every entry.
    QStringList operator[](const QString& name) const { return Texts.value(name); }

    QString Path;
    QMap<QString, QStringList> Texts;
};

// The automatic archive in the program folder, oldest file first.
std::vector<TSyslogFile> ReadSyslogArchive();
