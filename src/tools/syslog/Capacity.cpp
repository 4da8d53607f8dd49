#include "tools/syslog/Capacity.h"

#include <algorithm>

namespace Syslog
{
namespace
{

// The text's header and the allocator's rounding, a row of the page's list and a link to the sender's next message.
constexpr size_t Overhead = 64;

} // namespace

size_t Footprint(const TSyslogListNode& message)
{
    return sizeof(TSyslogListNode) + sizeof(QChar) * size_t(message.Message.capacity()) + Overhead;
}

void TLoad::Add(size_t messages, size_t bytes)
{
    m_Messages += messages;
    m_Bytes += bytes;
}

void TLoad::Remove(size_t messages, size_t bytes)
{
    m_Messages -= std::min(messages, m_Messages);
    m_Bytes -= std::min(bytes, m_Bytes);
}

bool TLoad::Admits(size_t messages, size_t bytes) const
{
    return m_Messages + messages <= m_Capacity.Messages && m_Bytes + bytes <= m_Capacity.Bytes;
}

} // namespace Syslog
