// What the commands of a list that is changed entry by entry have in common.
#pragma once

#include "lab/Device.h"

#include <algorithm>

namespace Lab
{

// Replaces the entry that has the same key, or else appends. By default the whole entry is its key.
template <class TEntry, class TKeyOf = std::identity>
void PutEntry(std::vector<TEntry>& list, const TEntry& entry, TKeyOf keyOf = {})
{
    const auto found = std::ranges::find(list, std::invoke(keyOf, entry), keyOf);
    if (found == list.end())
        list.push_back(entry);
    else
        *found = entry;
}

template <class TEntry, class TKey, class TKeyOf>
void RemoveEntry(std::vector<TEntry>& list, const TKey& key, TKeyOf keyOf)
{
    std::erase_if(list, [&](const TEntry& entry) { return std::invoke(keyOf, entry) == key; });
}

// The paged Get of a list in a family's state.
template <class TState, class TEntry, class TWrite>
void AddPagedGet(TCommandTable& table, uint16_t number, size_t pageSize, std::vector<TEntry> TState::* member,
                 TWrite write)
{
    table.Add(number, 4, [=](TCall& call) {
        call.TakePlain();
        const auto& list = call.Device.State<TState>().*member;
        call.ReplyPages(list.size(), pageSize, [&](size_t index, TWriter& out) { write(list[index], out); });
    });
}

// An Add and, under the next number, a Del, both of which carry a whole entry.
template <class TState, class TEntry, class TRead, class TKeyOf = std::identity>
void AddListChanges(TCommandTable& table, uint16_t number, std::vector<TEntry> TState::* member, TRead read,
                    TKeyOf keyOf = {})
{
    table.Set(number, [=](TDevice& device, TReader& in) { PutEntry(device.State<TState>().*member, read(in), keyOf); });
    table.Set(number + 1, [=](TDevice& device, TReader& in) {
        const TEntry entry = read(in);
        RemoveEntry(device.State<TState>().*member, std::invoke(keyOf, entry), keyOf);
    });
}

// A Get and, under the next number, a Set of a table of one-byte codes, whose length the state fixes.
template <class TState>
void AddCodes(TCommandTable& table, uint16_t number, size_t minReply, TBytes TState::* member)
{
    table.Get(number, minReply, [=](TDevice& device, TWriter& out) { out.Bytes(device.State<TState>().*member); });
    table.Set(number + 1, [=](TDevice& device, TReader& in) {
        TBytes& codes = device.State<TState>().*member;
        codes = in.Bytes(codes.size());
    });
}

// A table of this length that starts with the samples.
template <class T>
std::vector<T> Samples(int length, std::vector<T> samples, const T& rest = {})
{
    samples.resize(length, rest);
    return samples;
}

constexpr TMac HostMac(uint8_t number)
{
    return {0x02, 0x48, 0x53, 0x00, 0x10, number};
}

} // namespace Lab
