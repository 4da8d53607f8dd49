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

// Chance would seldom get past the first checks. So the first byte says how much of a good start the rest goes on from.
std::vector<uint8_t> GoingOnFrom(Intp::TBytes good, Intp::TBytes input)
{
    std::vector<uint8_t> bytes(good.begin(), good.begin() + input.front() % (good.size() + 1));
    bytes.insert(bytes.end(), input.begin() + 1, input.end());
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static constexpr uint8_t goodDatagram[] = "<13>Jan  5 10:20:30 host admin: sysevent Port 1 Link Up";
    const Intp::TBytes goodText(goodDatagram, sizeof goodDatagram - 1);
    if (size == 0)
        return 0;

    Archive(GoingOnFrom(goodText, {data, size}));
    const std::vector<uint8_t> goodFrame = BuildFrame({.Source = {}, .Destination = {}, .Payload = goodText}, 1);
    const std::vector<uint8_t> captured = GoingOnFrom(goodFrame, {data, size});
    if (const auto frame = ParseFrame(captured))
        Archive(frame->Payload);
    return 0;
}
