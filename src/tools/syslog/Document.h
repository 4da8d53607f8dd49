// The XML of syslog files. They end in ".xls" so that a spreadsheet program opens them.
#pragma once

#include "tools/syslog/Columns.h"
#include "tools/syslog/Message.h"

namespace Syslog
{

constexpr std::string_view DocumentHead = "<?xml version=\"1.0\"?>\n<Syslog>\n";
constexpr std::string_view DocumentTail = "</Syslog>\n";

// Collects the entries that go between head and tail. They are well-formed whatever a message holds.
class TEntryWriter
{
public:
    void Add(int64_t eventId, const TSyslogListNode& message, const TColumns& columns);
    // As UTF-8.
    std::string Take();
    // In characters, so far.
    qsizetype Size() const { return m_Xml.size(); }

private:
    void AddElement(QStringView name, QStringView text);

    QString m_Xml;
    // Making this text costs more than all the rest, and a burst shares it.
    QDateTime m_Time;
    QString m_TimeText;
};

// Replaces the file, or leaves it as it was and tells the operator.
bool SaveToFile(const TMessageList& messages, const QString& fileName);

void ShowWriteError(const QString& path);

} // namespace Syslog
