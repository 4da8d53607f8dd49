// Tells the operator, once in each spell, that a full holder of syslog messages is dropping its oldest ones, that the
// way to the store is full and arriving ones are lost, that frames of long ones were lost before they could be taken
// in, or that long ones were let go before all their fragments came; and once more when it ends, with how many more
// were lost after it was told, even beside its first box when that is still open, so that the boxes of a spell add up
// to its total.
#pragma once

#include "protocol/Timers.h"
#include "tools/ToolSettings.h"
#include "tools/syslog/Capacity.h"

#include <QString>

#include <array>
#include <cstdint>

namespace Syslog
{

class TDropNotice
{
public:
    enum class THolder
    {
        List,
        Archive,
        // The messages on their way to the store.
        Arriving,
        // The frames of long messages on their way to be put together, of which the system knows no more.
        Fragments,
        // The long messages that wait for the rest of their fragments.
        Incomplete,
    };

    // The list and the archive have this capacity, and the way to the store its own.
    TDropNotice(const TSyslogSettings& settings, TCapacity capacity);

    // The holder was full and lost that many messages: its oldest ones, or on the way to the store arriving ones; or,
    // for fragments, that many frames. The first drop of a spell is told a moment later, with the count by then.
    void Dropped(THolder holder, int64_t count = 1);
    // The holder has room again, so that its next drop begins a new spell. The same text is told now with how many
    // were lost after the spell's box was told, if any were.
    void Recovered(THolder holder);

private:
    struct TSpell
    {
        bool Open = false;
        // Begun and not told yet.
        bool Pending = false;
        bool AutoSave = false;
        int64_t Count = 0;
        // What its box said, once told.
        int64_t Told = 0;
    };

    void Tell();
    // Of what the spell lost and no box has told yet.
    QString Text(THolder holder, const TSpell& spell) const;

    const TSyslogSettings& m_Settings;
    const TCapacity m_Capacity;
    std::array<TSpell, 5> m_Spells;
    Intp::TTimer m_Timer{[this] { Tell(); }};
};

} // namespace Syslog
