// Takes the syslog datagrams that are addressed to this computer off every adapter, for as long as it lives.
#pragma once

#include "tools/syslog/Store.h"
#include "transport/ReceiveThread.h"

namespace Syslog
{

class TCapture
{
public:
    explicit TCapture(TStore& store);
    // What has been captured still reaches the store.
    ~TCapture();

private:
    TPacketQueue m_Queue;
    // Where the capture thread's counts of incomplete messages reach the store.
    QObject m_Counting;
    std::optional<TWinpcapThreadReceive> m_Thread;
};

} // namespace Syslog
