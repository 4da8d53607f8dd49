// Starting sessions on one device or on all selected ones. Each function says how many started, or which.
#pragma once

#include "protocol/Session.h"

namespace Intp
{

// The devices that the operator works on.
class TDeviceSelection
{
public:
    virtual ~TDeviceSelection() = default;
    // In the order in which they were selected.
    virtual TDeviceList GetSelectedDevices() const = 0;
};

void SetDeviceSelection(const TDeviceSelection* selection);
TDeviceList SelectedDevices();

// The arguments are those of the session's constructor.
template <class S, class... TArguments>
TSessionId StartSession(TDevice& device, TWizard* owner, TArguments&&... arguments)
{
    return TSession::Start(std::make_shared<S>(std::forward<TArguments>(arguments)...), device, owner);
}

template <class S>
int QueryDevice(TDevice* device, TWizard* owner = nullptr)
{
    return device && StartSession<S>(*device, owner) ? 1 : 0;
}

// The next step of a read that needs the record P first.
template <class S, class P>
int QueryDeviceIfValid(TDevice* device, TWizard* owner = nullptr)
{
    return device && device->GetProperty<P>().Valid ? QueryDevice<S>(device, owner) : 0;
}

// The selection is the operator's, and so are these requests.
template <class S>
int QuerySelected(TWizard* owner = nullptr)
{
    const TAskedBy asker(TAsker::Operator);
    int started = 0;
    for (TDevice* device : SelectedDevices())
        started += QueryDevice<S>(device, owner);
    return started;
}

// A device that the request does not fit is skipped.
template <class S>
int ApplySelected(const typename S::TRequest& request, TWizard* owner = nullptr)
{
    const TAskedBy asker(TAsker::Operator);
    int started = 0;
    for (TDevice* device : SelectedDevices())
        started += StartSession<S>(*device, owner, request) ? 1 : 0;
    return started;
}

} // namespace Intp
