// How records, entries and requests meet their bytes.
//
// A record or entry has one of these members, whichever is the simplest that will do:
//     void Decode(TReader& in);
//     TStatus Decode(TReader& in);
//     TStatus Decode(TReader& in, const TDeviceType& model);
// A request has the first of these, and the second when not every model takes it:
//     void Encode(TWriter& out) const;
//     bool Fits(const TDeviceType& model) const;
#pragma once

#include "protocol/DeviceType.h"
#include "protocol/Packet.h"
#include "protocol/PropertyMap.h"

#include <type_traits>
#include <utility>

namespace Intp
{

template <class T>
TStatus DecodeInto(T& value, TReader in, const TDeviceType& model)
{
    if constexpr (requires { value.Decode(in, model); })
    {
        return value.Decode(in, model);
    }
    else if constexpr (std::is_void_v<decltype(value.Decode(in))>)
    {
        value.Decode(in);
        return stOk;
    }
    else
    {
        return value.Decode(in);
    }
}

// The count check of both directions: as many entries as the model has, and at least one.
constexpr bool IsExactCount(std::integral auto count, int wanted)
{
    return count > 0 && std::cmp_equal(count, wanted);
}

// Decodes all whole entries that are left, up to the first that is refused.
template <class TEntry>
TStatus DecodeEntries(std::vector<TEntry>& entries, TReader& in, size_t entrySize, const TDeviceType& model)
{
    entries.resize(in.Count(entrySize));
    for (TEntry& entry : entries)
        if (const TStatus status = DecodeInto(entry, in.Take(entrySize), model); status != stOk)
            return status;
    return stOk;
}

// The same for a table whose length the model fixes. A reply of another length leaves the entries alone.
template <class TEntry>
TStatus DecodeTable(std::vector<TEntry>& entries, TReader& in, size_t entrySize, int wanted, const TDeviceType& model)
{
    return IsExactCount(in.Count(entrySize), wanted) ? DecodeEntries(entries, in, entrySize, model) : stBadReply;
}

// Fills the codes from one byte each. False when one is not below the limit.
bool DecodeCodes(std::span<int> codes, TReader& in, int limit);
void EncodeCodes(std::span<const int> codes, TWriter& out);

// A reply of exactly one code for each port. Unlike in a table, a wrong length is stOutOfRange and a wrong code
// stBadReply.
TStatus DecodePortCodes(std::vector<int>& codes, TReader& in, int limit, const TDeviceType& model);

// The request of a command without parameters.
struct TPlainRequest
{
    void Encode(TWriter& out) const { out.Zeros(PlainRequestSize); }
};

// A request that names one address.
struct TIpRequest
{
    uint32_t Ip = 0;

    void Encode(TWriter& out) const { out.Ipv4(Ip); }
};

// A request of one code for each port.
struct TPortCodesRequest
{
    std::vector<int> Codes;

    bool Fits(const TDeviceType& model) const { return IsExactCount(Codes.size(), model.PortNum); }
    void Encode(TWriter& out) const { EncodeCodes(Codes, out); }
};

// A request of one entry for each port, or for each of whatever the model counts in the given field.
template <class TEntry, int TDeviceType::* Count = &TDeviceType::PortNum>
struct TTableRequest
{
    std::vector<TEntry> Entries;

    bool Fits(const TDeviceType& model) const { return IsExactCount(Entries.size(), model.*Count); }

    void Encode(TWriter& out) const
    {
        for (const TEntry& entry : Entries)
            entry.Encode(out);
    }
};

// A record of such a table, whose entry type tells its Size.
template <TCommand N, class TEntry, int TDeviceType::* Count = &TDeviceType::PortNum>
struct TTableRecord : TRecord<N>
{
    std::vector<TEntry> Entries;

    TStatus Decode(TReader& in, const TDeviceType& model)
    {
        return DecodeTable(Entries, in, TEntry::Size, model.*Count, model);
    }
};

// The record of a TListGet that holds nothing but its entries.
template <TCommand N, class TEntry>
struct TListRecord : TRecord<N>
{
    std::vector<TEntry> Entries;
};

} // namespace Intp
