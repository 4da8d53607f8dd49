// How a device answers a command: the table of handlers, and what a handler is given.
#pragma once

#include "lab/Bytes.h"

#include <chrono>
#include <functional>
#include <unordered_map>

namespace Lab
{

class TDevice;

using TDuration = std::chrono::milliseconds;

inline constexpr uint16_t DevicePort = 1638;
inline constexpr uint16_t SyslogPort = 514;

inline constexpr uint16_t Ok = 0;
inline constexpr uint16_t FormatError = 1;
inline constexpr uint16_t SizeError = 2;
inline constexpr uint16_t LoginRequired = 3;

// A station as a device sees it. What is zero, the wire fills in with the station's adapter.
struct TPeer
{
    TIp Ip = 0;
    uint16_t Port = DevicePort;
    TMac Mac{};
};

struct TRequest
{
    uint16_t Command = 0;
    uint16_t Status = 0;
    uint16_t Length = 0; // as the header declares it
    TBytes Payload;
    TIp Destination = 0;
    TPeer From;
};

// Thrown for a request that a device cannot read. It answers with a format error.
struct TMalformed
{
};

// One request being answered. A handler may reply any number of times, or not at all.
class TCall
{
public:
    TCall(TDevice& device, const TRequest& request, size_t minReply);

    // Reads the request of a plain Get or of a command without parameters: four zero bytes and nothing more.
    void TakePlain();

    void Reply(const TWriter& payload = TWriter().Zeros(4), uint16_t status = Ok, TDuration delay = {});
    // Padded to the command's minimum, since the station reads anything shorter as a size error.
    void Refuse(uint16_t status);
    // Sends a table as pages of a 4-byte head and whole entries. The last page is never full, so it may be empty.
    void ReplyPages(size_t count, size_t pageSize, const std::function<void(size_t index, TWriter& out)>& writeEntry);

    TDevice& Device;
    const TRequest& Request;
    TReader In;

private:
    size_t m_MinReply;
};

enum class TAccess
{
    Open,
    Login
};

using THandler = std::function<void(TCall&)>;

struct TCommand
{
    size_t MinReply = 4;
    TAccess Access = TAccess::Login;
    THandler Handle;
};

class TCommandTable
{
public:
    void Add(uint16_t number, size_t minReply, THandler handle, TAccess access = TAccess::Login);
    // A plain request, and one reply with what the function writes.
    void Get(uint16_t number, size_t minReply, std::function<void(TDevice&, TWriter&)> write,
             TAccess access = TAccess::Login);
    // A change that needs a login, marks the device unsaved and is confirmed with four zero bytes. The function must
    // read the whole request.
    void Set(uint16_t number, std::function<void(TDevice&, TReader&)> read);

    const TCommand* Find(uint16_t number) const;

private:
    std::unordered_map<uint16_t, TCommand> m_Commands;
};

// Every command that devices know.
const TCommandTable& Commands();

// A family joins the table by one line in its own file under commands/:
//     const TFamily Vlan([](TCommandTable& table) { table.Get(...); });
struct TFamily
{
    explicit TFamily(void (*add)(TCommandTable&));
};

} // namespace Lab
