#include "protocol/Bytes.h"

#include "protocol/DeviceText.h"

namespace Intp
{

TBytes TReader::Bytes(size_t size)
{
    if (size > m_Rest.size())
    {
        m_Overrun = true;
        m_Rest = {};
        return {};
    }
    const TBytes field = m_Rest.first(size);
    m_Rest = m_Rest.subspan(size);
    return field;
}

std::string TReader::Text(size_t size)
{
    const TBytes field = Bytes(size);
    return {field.begin(), std::ranges::find(field, 0)};
}

uint32_t TReader::BigEndian(size_t size)
{
    uint32_t value = 0;
    for (const uint8_t byte : Bytes(size))
        value = value << 8 | byte;
    return value;
}

uint32_t TReader::LittleEndian(size_t size)
{
    uint32_t value = 0;
    int shift = 0;
    for (const uint32_t byte : Bytes(size))
    {
        value |= byte << shift;
        shift += 8;
    }
    return value;
}

void TWriter::U16(uint32_t value)
{
    U8(value >> 8);
    U8(value);
}

void TWriter::U32(uint32_t value)
{
    U16(value >> 16);
    U16(value);
}

void TWriter::U16Le(uint32_t value)
{
    U8(value);
    U8(value >> 8);
}

void TWriter::U32Le(uint32_t value)
{
    U16Le(value);
    U16Le(value >> 16);
}

void TWriter::Text(std::string_view text, size_t size)
{
    text = CutText(text.substr(0, text.find('\0')), size);
    m_Data.insert(m_Data.end(), text.begin(), text.end());
    Zeros(size - text.size());
}

void TWriter::TerminatedText(std::string_view text, size_t size)
{
    Text(text, size - 1);
    Zeros(1);
}

} // namespace Intp
