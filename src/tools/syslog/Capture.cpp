#include "tools/syslog/Capture.h"

namespace Syslog
{

constexpr uint16_t SyslogPort = 514;

// The queue carries nothing but syslog datagrams, so each that it refuses is a message lost.
TCapture::TCapture(TStore& store)
    : m_Queue(
          [&store](uint32_t sender, Intp::TBytes datagram) {
              store.OnMessage(sender, {reinterpret_cast<const char*>(datagram.data()), datagram.size()});
          },
          store.Capacity().Arriving)
{
    m_Queue.OnRefused = [&store](uint64_t count) { store.Refused(int64_t(count)); };
    m_Queue.OnCaughtUp = [&store] { store.CaughtUp(); };
    const auto onFragments = [this, &store](const TWinpcapThreadReceive::TFragmentReport& report) {
        QMetaObject::invokeMethod(
            &m_Counting,
            [&store, report] {
                if (report.Dropped > 0)
                    store.FragmentsLost(int64_t(report.Dropped));
                if (report.DropsStopped)
                    store.FragmentsCaughtUp();
                if (report.LetGo > 0)
                    store.LetGoIncomplete(int64_t(report.LetGo));
                if (report.NoneWaiting)
                    store.NoneIncomplete();
            },
            Qt::QueuedConnection);
    };
    m_Thread.emplace(TCaptureFilter{.DestinationPort = SyslogPort, .Reassembly = store.Capacity().Incomplete}, m_Queue,
                     onFragments);
}

TCapture::~TCapture()
{
    m_Thread.reset();
    m_Queue.Drain();
}

} // namespace Syslog
