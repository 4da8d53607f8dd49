#include "tools/syslog/Capture.h"

namespace Syslog
{

constexpr uint16_t SyslogPort = 514;

TCapture::TCapture(TStore& store)
    : m_Queue([&store](uint32_t sender, Intp::TBytes datagram) {
          store.OnMessage(sender, {reinterpret_cast<const char*>(datagram.data()), datagram.size()});
      }),
      m_Thread(std::in_place, TCaptureFilter{.DestinationPort = SyslogPort}, m_Queue)
{}

TCapture::~TCapture()
{
    m_Thread.reset();
    m_Queue.Drain();
}

} // namespace Syslog
