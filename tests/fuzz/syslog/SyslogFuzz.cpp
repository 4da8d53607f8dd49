// Any bytes, as a captured frame and as a datagram, are dropped or become a well-formed archive entry.
#include "tools/syslog/Document.h"
#include "transport/Frame.h"
#include "transport/Reassembly.h"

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

// Pieces of a long datagram, each chosen by five bytes: where it begins, how long it is, whether more follow and how
// much later it comes. Its bytes are the good datagram's there, or the input's own.
void Reassemble(Intp::TBytes good, Intp::TBytes input)
{
    using namespace std::chrono_literals;
    TReassembler reassembler(514, {.Bytes = 64 << 10, .Time = 1s});
    TReassembler::TTime now;
    Intp::TReader in(input);
    while (in.Left() >= 5)
    {
        const size_t offset = (in.U16() & 0x1FFF) * size_t{8};
        const size_t size = in.U16();
        const uint8_t choice = in.U8();
        const size_t from = std::min(offset, good.size());
        const Intp::TBytes data =
            choice & 2 ? in.Bytes(std::min(size, in.Left())) : good.subspan(from, std::min(size, good.size() - from));
        now += 10ms * (choice >> 2);
        const TIpFragment fragment{.Protocol = 17, .Offset = offset, .More = (choice & 1) != 0, .Data = data};
        if (const auto frame = reassembler.Add(fragment, now))
            Archive(frame->Payload);
    }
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

    static const std::vector<uint8_t> longFrame = [&] {
        std::vector<uint8_t> text;
        while (text.size() < 4000)
            text.insert(text.end(), goodText.begin(), goodText.end());
        return BuildFrame({.Source = {}, .Destination = {.Port = 514}, .Payload = text}, 1);
    }();
    // Behind the Ethernet and IP headers.
    Reassemble(Intp::TBytes(longFrame).subspan(34), {data + 1, size - 1});
    return 0;
}
