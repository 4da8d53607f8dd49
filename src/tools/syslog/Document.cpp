#include "tools/syslog/Document.h"

#include "netutil/AtomicFile.h"
#include "ui/Messages.h"
#include "ui/Text.h"

#include <QFile>

namespace Syslog
{
namespace
{

// Null for a character that stands for itself.
QStringView Escaped(char16_t character)
{
    switch (character)
    {
    case '&':
        return u"&amp;";
    case '<':
        return u"&lt;";
    case '>':
        return u"&gt;";
    case '\r':
        return u"&#13;";
    case '\t':
    case '\n':
        return {};
    default:
        return character < ' ' || character >= 0xFFFE ? u"\uFFFD" : QStringView();
    }
}

} // namespace

void TEntryWriter::Add(int64_t eventId, const TSyslogListNode& message, const TColumns& columns)
{
    if (message.ReceiveTime.date() != m_Time.date() || message.ReceiveTime.time() != m_Time.time())
    {
        m_Time = message.ReceiveTime;
        m_TimeText = Ui::DateTimeText(m_Time);
    }
    m_Xml.append(u"  <Entry EventId=\"").append(QString::number(eventId)).append(u"\">\n");
    AddElement(u"Facility", QString(GetFacilityName(message.Facility)));
    AddElement(u"Severity", QString(GetSeverityName(message.Severity)));
    AddElement(u"Address", Ui::IpText(message.Address));
    AddElement(u"Time", m_TimeText);
    AddElement(u"Port", columns.Port);
    AddElement(u"Link_State", columns.LinkState);
    AddElement(u"Message", columns.Text);
    m_Xml.append(u"  </Entry>\n");
}

std::string TEntryWriter::Take()
{
    return std::exchange(m_Xml, {}).toStdString();
}

void TEntryWriter::AddElement(QStringView name, QStringView text)
{
    m_Xml.append(u"    <").append(name).append(u'>');
    qsizetype written = 0;
    for (qsizetype at = 0; at < text.size(); ++at)
        if (const QStringView escaped = Escaped(text[at].unicode()); !escaped.isNull())
        {
            m_Xml.append(text.sliced(written, at - written)).append(escaped);
            written = at + 1;
        }
    m_Xml.append(text.sliced(written)).append(u"</").append(name).append(u">\n");
}

bool SaveToFile(const TMessageList& messages, const QString& fileName)
{
    TAtomicFile file(QFile::encodeName(fileName).toStdString());
    TEntryWriter entries;
    file.Write(DocumentHead);
    for (const TSyslogListNode& message : messages)
    {
        entries.Add(message.EventId, message, SavedColumns(message.Message));
        file.Write(entries.Take());
    }
    file.Write(DocumentTail);
    if (file.Commit())
        return true;
    ShowWriteError(fileName);
    return false;
}

void ShowWriteError(const QString& path)
{
    Ui::ShowError("Cannot write syslog file: " + path);
}

} // namespace Syslog
