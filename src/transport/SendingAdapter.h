// One adapter as the send thread sees it: its handle, its addresses, and the gateways that it finds by ARP.
#pragma once

#include "platform/CaptureHandle.h"
#include "protocol/Bytes.h"
#include "transport/Routing.h"

#include <set>

class TSendingAdapter
{
public:
    static std::optional<TSendingAdapter> Open(const Platform::TLink& link);

    const TInterFaceInfo& Info() const { return m_Info; }
    const std::string& Name() const { return m_Name; }
    // Readable while ARP frames wait.
    int Descriptor() const { return m_Handle.Descriptor(); }

    // Takes this adapter's rows of the system's tables, and asks for gateways that are new.
    void Refresh(std::span<const Platform::TLinkAddress> addresses, std::span<const Platform::TRoute> routes);

    // Asks for the gateways that owe an answer, or for all. One that stays silent falls back to the broadcast address.
    void AskGateways(bool evenAnswered);
    void ReadArpFrames();
    bool AwaitsGateway() const;

    // The text of the error, unless the adapter has had the same error since it last sent a frame.
    std::optional<std::string> Send(Intp::TBytes frame);

private:
    TSendingAdapter(const Platform::TLink& link, Platform::TCaptureHandle handle);
    void Ask(TGateway& gateway);

    int m_Link;
    std::string m_Name;
    Platform::TCaptureHandle m_Handle;
    TInterFaceInfo m_Info;
    std::set<Platform::TSendResult> m_Reported;
};
