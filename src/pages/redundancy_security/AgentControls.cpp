#include "pages/redundancy_security/AgentControls.h"

#include "netutil/Address.h"

#include <QFocusEvent>

bool TServerIpEdit::IsValid() const
{
    return IsValidIp(Address());
}

void TServerIpEdit::focusOutEvent(QFocusEvent* event)
{
    const bool comesBack = event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason;
    if (!comesBack && Bytes() != IpToText(Address()))
        SetIp(Address());
    TIpEdit::focusOutEvent(event);
}
