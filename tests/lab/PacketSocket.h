// Raw frames on all links of a namespace. It receives through a ring, whose size no system limit restricts.
#pragma once

#include "lab/Bytes.h"
#include "lab/Descriptor.h"

#include <functional>

namespace Lab
{

class TPacketSocket
{
public:
    // Takes an AF_PACKET socket that is not bound yet.
    explicit TPacketSocket(TDescriptor socket);
    ~TPacketSocket();

    int Descriptor() const { return m_Socket; }

    // Hands over the oldest waiting frame; false when there is none.
    bool Receive(const std::function<void(int link, TByteView frame)>& take);

    // A frame for a link that is down is lost, as on a real wire.
    void Send(int link, TByteView frame) const;

private:
    TDescriptor m_Socket;
    uint8_t* m_Ring = nullptr;
    size_t m_Next = 0;
};

} // namespace Lab
