#include "lab/Command.h"

#include "lab/Device.h"

#include <algorithm>
#include <stdexcept>

namespace Lab
{
namespace
{

TCommandTable& Table()
{
    static TCommandTable table;
    return table;
}

} // namespace

TCall::TCall(TDevice& device, const TRequest& request, size_t minReply)
    : Device(device), Request(request), In(request.Payload), m_MinReply(minReply)
{}

void TCall::TakePlain()
{
    const TByteView bytes = In.Take(4);
    In.End();
    if (std::ranges::any_of(bytes, [](uint8_t byte) { return byte != 0; }))
        throw TMalformed();
}

void TCall::Reply(const TWriter& payload, uint16_t status, TDuration delay)
{
    Device.Send(Request.Command, status, payload.Data, delay);
}

void TCall::Refuse(uint16_t status)
{
    Reply(TWriter().Zeros(m_MinReply), status);
}

void TCall::ReplyPages(size_t count, size_t pageSize, const std::function<void(size_t, TWriter&)>& writeEntry)
{
    for (size_t first = 0; first <= count; first += pageSize)
    {
        TWriter page;
        page.Zeros(4);
        for (size_t index = first; index < std::min(count, first + pageSize); ++index)
            writeEntry(index, page);
        Reply(page);
    }
}

void TCommandTable::Add(uint16_t number, size_t minReply, THandler handle, TAccess access)
{
    if (!m_Commands.emplace(number, TCommand{minReply, access, std::move(handle)}).second)
        throw std::logic_error("two handlers for command " + std::to_string(number));
}

void TCommandTable::Get(uint16_t number, size_t minReply, std::function<void(TDevice&, TWriter&)> write, TAccess access)
{
    const auto handle = [write = std::move(write)](TCall& call) {
        call.TakePlain();
        TWriter out;
        write(call.Device, out);
        call.Reply(out);
    };
    Add(number, minReply, handle, access);
}

void TCommandTable::Set(uint16_t number, std::function<void(TDevice&, TReader&)> read)
{
    Add(number, 4, [read = std::move(read)](TCall& call) {
        read(call.Device, call.In);
        call.In.End();
        call.Device.Unsaved = true;
        call.Reply();
    });
}

const TCommand* TCommandTable::Find(uint16_t number) const
{
    const auto found = m_Commands.find(number);
    return found == m_Commands.end() ? nullptr : &found->second;
}

const TCommandTable& Commands()
{
    return Table();
}

TFamily::TFamily(void (*add)(TCommandTable&))
{
    add(Table());
}

} // namespace Lab
