// What all commands share: the request's header, and the checks that a reply passes before it is decoded.
#pragma once

#include "protocol/Session.h"

namespace Intp
{

class TCommandSession : public TSession
{
protected:
    TCommandSession(TCommand command, std::string_view name, size_t minReply)
        : TSession(command, name), m_MinReply(minReply)
    {}

    // Returns false to refuse the device. By default the request has no parameters.
    virtual bool FillPayload(TDevice& device, TWriter& out);
    // Takes a reply that is long enough and asks for no login. By default its status is the result.
    virtual void OnPayload(TDevice& device, TStatus status, TReader in);

    virtual uint32_t GetDestination(const TDevice& device) const { return device.GetIp(); }
    virtual size_t GetDeclaredLength(TBytes payload) const { return payload.size(); }

    // False, with nothing sent, when the payload does not fit one frame.
    bool Send(const TDevice& device, TBytes payload, TStatus status = stOk);

    bool SendRequest(TDevice& device) final;

private:
    void OnReply(TDevice& device, const TReply& reply) final;

    size_t m_MinReply;
};

// The session of command N.
template <TCommand N>
class TSessionGeneral : public TCommandSession
{
public:
    static constexpr TCommand Command = N;

protected:
    // A reply that carries nothing but its status still has four bytes.
    explicit TSessionGeneral(std::string_view name, size_t minReply = 4) : TCommandSession(N, name, minReply) {}
};

} // namespace Intp
