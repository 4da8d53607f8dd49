// Any bytes, as a captured frame and as a datagram, are dropped or become a well-formed archive entry.
#include "tools/syslog/Document.h"
#include "transport/Frame.h"

#include <QXmlStreamReader>

#include <cstdlib>

namespace
{

void Archive(Intp::TBytes datagram)
{
    Syslog::TSyslogListNode message;
    Syslog::Parse({reinterpret_cast<const char*>(datagram.data()), datagram.size()}, message);
    if (message.Facility < 0 || !Syslog::GetSeverityName(message.Severity))
        std::abort();

    Syslog::TEntryWriter entries;
    for (const auto columnsOf : {Syslog::ListColumns, Syslog::ArchiveColumns, Syslog::SavedColumns})
        entries.Add(1, message, columnsOf(message.Message));
    const std::string document = std::string(Syslog::DocumentHead).append(entries.Take()).append(Syslog::DocumentTail);
    QXmlStreamReader xml(QByteArray::fromStdString(document));
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Archive({data, size});
    if (const auto frame = ParseFrame({data, size}))
        Archive(frame->Payload);
    return 0;
}
