// The standard kinds of command. With a record or request (see Codec.h), a command is one line:
//     using TSessionLldpGet = TGet<TPropertyLldp, "LldpGet", 3>;
//     using TSessionLldpSet = TChange<0xB01, "LldpSet", TLldpSettings, TSessionLldpGet>;
// The main window acts on log names, so each is spelled exactly as it is, however odd.
#pragma once

#include "protocol/Codec.h"
#include "protocol/CommandSession.h"
#include "protocol/Requests.h"

namespace Intp
{

// A text literal as a template argument.
template <size_t Size>
struct TLogName
{
    consteval TLogName(const char (&text)[Size]) { std::copy_n(text, Size, Text); }
    constexpr operator std::string_view() const { return {Text, Size - 1}; }

    char Text[Size]{};
};

// Reads one record. After an error status or a refused value the record keeps its last values, but is not valid.
template <class P, TLogName Name, size_t MinReply>
class TGet : public TSessionGeneral<P::Command>
{
public:
    using TProperty = P;

    TGet() : TSessionGeneral<P::Command>(Name, MinReply) {}

protected:
    // For what a good reply tells besides its record.
    virtual void OnDecoded(TDevice&) {}

private:
    void OnPayload(TDevice& device, TStatus status, TReader in) final
    {
        P decoded;
        if (status == stOk)
            status = DecodeInto(decoded, in, device.GetModel());
        P& record = device.EditProperty<P>();
        if (status == stOk)
            record = std::move(decoded);
        record.Valid = status == stOk;
        if (record.Valid)
            OnDecoded(device);
        this->Finish(status);
    }
};

// Sends a request and reports the status of its reply.
template <TCommand N, TLogName Name, class R = TPlainRequest>
class TAction : public TSessionGeneral<N>
{
public:
    using TRequest = R;

    explicit TAction(R request = {}) : TSessionGeneral<N>(Name), m_Request(std::move(request)) {}

protected:
    const R& GetRequest() const { return m_Request; }

private:
    bool FillPayload(TDevice& device, TWriter& out) final
    {
        if constexpr (requires { m_Request.Fits(device.GetModel()); })
            if (!m_Request.Fits(device.GetModel()))
                return false;
        m_Request.Encode(out);
        return true;
    }

    R m_Request;
};

// A Set, Add, Del or Clear. Whatever its status, the feature is read again before the result is reported.
template <TCommand N, TLogName Name, class R, class TReread>
class TChange : public TAction<N, Name, R>
{
public:
    using TAction<N, Name, R>::TAction;

private:
    void OnPayload(TDevice& device, TStatus status, TReader) final
    {
        QueryDevice<TReread>(&device);
        this->Finish(status);
    }
};

// How a list is laid out in its replies.
struct TListLayout
{
    size_t EntrySize = 0;
    int PageSize = 0; // a reply with this many entries is followed by another; 0 for a list of one reply
    size_t Head = 4;
    size_t Tail = 0;
    size_t MinReply = 4;
};

// Reads a list, which the device may send in pages. The record has a vector Entries, and may have:
//     void DecodeHead(TReader& in);                                for each reply's head
//     TStatus DecodeEntry(TReader& in, const TDeviceType& model);  in place of appending a decoded entry
// Reads of one list may overlap, so each collects its own entries and stores them when it ends.
template <class P, TLogName Name, TListLayout Layout>
class TListGet final : public TSessionGeneral<P::Command>
{
public:
    using TProperty = P;

    TListGet() : TSessionGeneral<P::Command>(Name, Layout.MinReply) {}

private:
    // Far more than any device holds; it ends the read of one that never stops.
    static constexpr int MaxEntries = 100'000;

    static void Empty(P& record)
    {
        record.Valid = false;
        record.Entries.clear();
    }

    bool FillPayload(TDevice& device, TWriter& out) override
    {
        Empty(device.EditProperty<P>());
        return TCommandSession::FillPayload(device, out);
    }

    void OnPayload(TDevice& device, TStatus status, TReader in) override
    {
        if (!m_Collected)
            Empty(m_Collected.emplace(device.GetProperty<P>()));

        const TReader head = in.Take(Layout.Head);
        TReader body = in.Take(in.Left() - std::min(in.Left(), Layout.Tail));
        const bool isFullPage = Layout.PageSize > 0 && body.Count(Layout.EntrySize) >= Layout.PageSize;
        if (status == stOk)
            status = Collect(head, body, device.GetModel());
        if (status == stOk && isFullPage)
            return;

        if (status == stOk)
            m_Collected->Valid = true;
        else
            Empty(*m_Collected);
        device.EditProperty<P>() = std::move(*m_Collected);
        this->Finish(status);
    }

    void OnTimeout() override
    {
        if (TDevice* device = GetDevice(this->GetId().Mac); device && m_Collected)
            device->EditProperty<P>() = std::move(*m_Collected);
        this->Finish(stTimeout);
    }

    TStatus Collect([[maybe_unused]] TReader head, TReader body, const TDeviceType& model)
    {
        P& record = *m_Collected;
        if constexpr (requires { record.DecodeHead(head); })
            record.DecodeHead(head);

        TStatus status = stOk;
        while (status == stOk && body.Left() >= Layout.EntrySize)
        {
            TReader entry = body.Take(Layout.EntrySize);
            if (++m_Received > MaxEntries)
                status = stBadReply;
            else if constexpr (requires { record.DecodeEntry(entry, model); })
                status = record.DecodeEntry(entry, model);
            else
                status = DecodeInto(record.Entries.emplace_back(), entry, model);
        }
        return status;
    }

    std::optional<P> m_Collected;
    int m_Received = 0;
};

} // namespace Intp
