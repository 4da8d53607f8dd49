// Tells the operator, once in each spell, that a full holder of syslog messages is dropping its oldest ones, that the
// way to the store is full and arriving ones are lost, or that long ones were let go before all their fragments came;
// and once more with the spell's total when it ends, if more were lost after it was told.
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
        // The long messages that wait for the rest of their fragments.
        Incomplete,
    };

    // The list and the archive have this capacity, and the way to the store its own.
    TDropNotice(const TSyslogSettings& settings, TCapacity capacity);

    // The holder was full and lost that many messages: its oldest ones, or on the way to the store arriving ones. The
    // first drop of a spell is told a moment later, with the count by then.
    void Dropped(THolder holder, int64_t count = 1);
    // The holder has room again, so that its next drop begins a new spell. The same text with the spell's total is
    // told now if messages were lost after the spell's box was told.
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
    QString Text(THolder holder, const TSpell& spell) const;

    const TSyslogSettings& m_Settings;
    const TCapacity m_Capacity;
    std::array<TSpell, 4> m_Spells;
    Intp::TTimer m_Timer{[this] { Tell(); }};
};

} // namespace Syslog
