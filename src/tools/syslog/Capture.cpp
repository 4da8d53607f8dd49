#include "tools/syslog/Capture.h"

namespace Syslog
{

constexpr uint16_t SyslogPort = 514;
// What a flood may hold back on its way to the store. With a full store and as many messages waiting for the
// archive beside it, the program stays under some 300 MiB resident.
constexpr size_t QueueCapacity = size_t{32} << 20;

TCapture::TCapture(TStore& store)
    : m_Queue(
          [&store](uint32_t sender, Intp::TBytes datagram) {
              store.OnMessage(sender, {reinterpret_cast<const char*>(datagram.data()), datagram.size()});
          },
          QueueCapacity),
      m_Thread(std::in_place, TCaptureFilter{.DestinationPort = SyslogPort}, m_Queue)
{}

TCapture::~TCapture()
{
    m_Thread.reset();
    m_Queue.Drain();
}

} // namespace Syslog
