#include "lab/Bytes.h"

#include <algorithm>
#include <cstdio>

namespace Lab
{

std::string IpText(TIp ip)
{
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", ip >> 24, ip >> 16 & 0xFF, ip >> 8 & 0xFF, ip & 0xFF);
    return text;
}

std::string MacText(const TMac& mac)
{
    char text[18];
    std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
    return text;
}

TBytes BytesOf(std::string_view text)
{
    return {text.begin(), text.end()};
}

uint16_t TReader::U16()
{
    const TByteView bytes = Take(2);
    return bytes[0] << 8 | bytes[1];
}

uint32_t TReader::U32()
{
    const uint32_t high = U16();
    return high << 16 | U16();
}

TMac TReader::Mac()
{
    TMac mac;
    std::ranges::copy(Take(mac.size()), mac.begin());
    return mac;
}

std::string TReader::Text(size_t size)
{
    const TByteView field = Take(size);
    return {field.begin(), std::ranges::find(field, 0)};
}

TBytes TReader::Bytes(size_t size)
{
    const TByteView field = Take(size);
    return {field.begin(), field.end()};
}

void TReader::End() const
{
    if (!m_Rest.empty())
        throw TTooLong();
}

TByteView TReader::Take(size_t size)
{
    if (size > m_Rest.size())
        throw TTooShort();
    const TByteView taken = m_Rest.first(size);
    m_Rest = m_Rest.subspan(size);
    return taken;
}

TWriter& TWriter::U8(unsigned value)
{
    Data.push_back(static_cast<uint8_t>(value));
    return *this;
}

TWriter& TWriter::Text(std::string_view text, size_t size)
{
    const size_t end = Data.size() + size;
    Data.insert(Data.end(), text.begin(), text.end());
    Data.resize(end);
    return *this;
}

TWriter& TWriter::Bytes(TByteView bytes)
{
    Data.insert(Data.end(), bytes.begin(), bytes.end());
    return *this;
}

TWriter& TWriter::PadTo(size_t size)
{
    Data.resize(std::max(size, Data.size()));
    return *this;
}

} // namespace Lab
