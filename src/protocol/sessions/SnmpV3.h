// The SNMPv3 tables: users, context, groups, access rights and MIB views. A Del carries the whole entry, like an Add.
#pragma once

#include "protocol/SessionKinds.h"

namespace Intp
{

// The longest text that a request carries.
constexpr size_t SnmpV3TextSize = 32;

// Each table comes in one reply, without a head.
template <class P, TLogName Name, size_t EntrySize, size_t Tail = 0>
using TSnmpV3Get = TListGet<P, Name, TListLayout{.EntrySize = EntrySize, .Head = 0, .Tail = Tail, .MinReply = 1}>;

// Users

struct TPropertySnmpUserEntry
{
    std::string UserName;
    bool Auth = false; // the user has such a password; passwords are never read back
    bool Privacy = false;

    void Decode(TReader& in);
};

// The device wants the passwords even to delete a user.
struct TSnmpUserRequest
{
    std::string UserName;
    std::string AuthPassword;
    std::string PrivacyPassword;

    void Encode(TWriter& out) const;
};

using TPropertySnmpUser = TListRecord<0x704, TPropertySnmpUserEntry>;
using TSessionSnmpUserGet = TSnmpV3Get<TPropertySnmpUser, "SnmpUserGet", 34>;
using TSessionSnmpUserAdd = TChange<0x705, "SnmpUserAdd", TSnmpUserRequest, TSessionSnmpUserGet>;
using TSessionSnmpUserDel = TChange<0x706, "SnmpUserDel", TSnmpUserRequest, TSessionSnmpUserGet>;

// Context

struct TSnmpContext
{
    std::string ContextName;

    void Decode(TReader& in);
    void Encode(TWriter& out) const;
};

struct TPropertySnmpContext : TRecord<0x70A>, TSnmpContext
{
};

// Like the tables, the record is not valid while it is being read.
class TSessionSnmpContextGet final : public TGet<TPropertySnmpContext, "SnmpContextGet", 33>
{
    bool FillPayload(TDevice& device, TWriter& out) override;
};

using TSessionSnmpContextSet = TChange<0x70B, "SnmpContextSet", TSnmpContext, TSessionSnmpContextGet>;

// Groups

struct TPropertySnmpGroupEntry
{
    std::string SecurityName;
    std::string GroupName;

    void Decode(TReader& in);
    void Encode(TWriter& out) const;
};

using TPropertySnmpGroup = TListRecord<0x70C, TPropertySnmpGroupEntry>;
// This table alone is followed by a spare byte.
using TSessionSnmpGroupGet = TSnmpV3Get<TPropertySnmpGroup, "SnmpGroupGet", 66, 1>;
using TSessionSnmpGroupAdd = TChange<0x70D, "SnmpGroupAdd", TPropertySnmpGroupEntry, TSessionSnmpGroupGet>;
using TSessionSnmpGroupDel = TChange<0x70E, "SnmpGroupDel", TPropertySnmpGroupEntry, TSessionSnmpGroupGet>;

// Access rights

struct TPropertySnmpAccessEntry
{
    static constexpr int NoAuthNoPriv = 0;
    static constexpr int AuthNoPriv = 1;
    static constexpr int AuthPriv = 3;

    static constexpr int Exact = 1;
    static constexpr int Prefix = 2;

    std::string GroupName;
    std::string ContextPrefix;
    int SecurityLevel = NoAuthNoPriv; // a device may send any number for these two
    int ContextMatch = Exact;
    std::string ReadViewName;
    std::string WriteViewName;
    std::string NotifyViewName;

    void Decode(TReader& in);
    void Encode(TWriter& out) const;
};

using TPropertySnmpAccess = TListRecord<0x70F, TPropertySnmpAccessEntry>;
using TSessionSnmpAccessGet = TSnmpV3Get<TPropertySnmpAccess, "SnmpAccessGet", 173>;
using TSessionSnmpAccessAdd = TChange<0x710, "SnmpAccessAdd", TPropertySnmpAccessEntry, TSessionSnmpAccessGet>;
using TSessionSnmpAccessDel = TChange<0x711, "SnmpAccessDel", TPropertySnmpAccessEntry, TSessionSnmpAccessGet>;

// MIB views

struct TPropertySnmpMibviewEntry
{
    enum
    {
        Excluded,
        Included
    };

    std::string ViewName;
    std::string SubOidTree;
    int Type = Excluded; // a device may send any number

    void Decode(TReader& in);
    void Encode(TWriter& out) const;
};

using TPropertySnmpMibview = TListRecord<0x712, TPropertySnmpMibviewEntry>;
using TSessionSnmpMibviewGet = TSnmpV3Get<TPropertySnmpMibview, "SnmpMibviewGet", 70>;
using TSessionSnmpMibviewAdd = TChange<0x713, "SnmpMibviewAdd", TPropertySnmpMibviewEntry, TSessionSnmpMibviewGet>;
using TSessionSnmpMibviewDel = TChange<0x714, "SnmpMibviewDel", TPropertySnmpMibviewEntry, TSessionSnmpMibviewGet>;

} // namespace Intp
