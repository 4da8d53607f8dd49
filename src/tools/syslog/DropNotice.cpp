#include "tools/syslog/DropNotice.h"

#include "ui/Messages.h"

using namespace std::chrono_literals;

namespace Syslog
{
namespace
{

// A spell is told this long after it begins, so that its count shows how fast messages are being dropped.
constexpr auto CountingTime = 1s;

QString OldestDropped(int64_t count)
{
    return count == 1 ? QString("the oldest message has") : QString("the oldest %1 messages have").arg(count);
}

// Long messages reach the memory before the number.
QString AtMost(const TCapacity& capacity, const QString& messages)
{
    return QString("%1 %2 or %3 MiB of them")
        .arg(capacity.Messages)
        .arg(messages)
        .arg(double(capacity.Bytes) / (1 << 20), 0, 'g', 3);
}

} // namespace

TDropNotice::TDropNotice(const TSyslogSettings& settings, TCapacity capacity)
    : m_Settings(settings), m_Capacity(capacity)
{}

void TDropNotice::Dropped(THolder holder, int64_t count)
{
    TSpell& spell = m_Spells[size_t(holder)];
    if (!std::exchange(spell.Open, true) && !spell.Pending)
    {
        spell = {.Open = true, .Pending = true, .AutoSave = m_Settings.AutoSave};
        if (!m_Timer.IsRunning())
            m_Timer.StartOnce(CountingTime);
    }
    spell.Count += count;
}

void TDropNotice::Recovered(THolder holder)
{
    TSpell& spell = m_Spells[size_t(holder)];
    spell.Open = false;
    // A spell that ends before its box is told is told whole by it. This box counts only what the first did not, so
    // it is shown even while an identical first one is open.
    if (!spell.Pending && spell.Count > spell.Told)
    {
        const QString text = Text(holder, spell);
        spell.Told = spell.Count;
        Ui::ShowFurtherWarning(text);
    }
}

// Holders may begin a spell at once, as when the disk is full; they share one box then.
void TDropNotice::Tell()
{
    QStringList paragraphs;
    for (const THolder holder :
         {THolder::List, THolder::Archive, THolder::Arriving, THolder::Fragments, THolder::Incomplete})
        if (TSpell& spell = m_Spells[size_t(holder)]; std::exchange(spell.Pending, false))
        {
            paragraphs << Text(holder, spell);
            spell.Told = spell.Count;
        }
    if (!paragraphs.isEmpty())
        Ui::ShowWarning(paragraphs.join("\n\n"));
}

QString TDropNotice::Text(THolder holder, const TSpell& spell) const
{
    const int64_t count = spell.Count - spell.Told;
    if (holder == THolder::Fragments)
        return QString(
                   "Fragments of long syslog messages came faster than the computer could hand them to the program, "
                   "so %1 been dropped.")
            .arg(count == 1 ? QString("a frame has") : QString("%1 frames have").arg(count));
    if (holder == THolder::Incomplete)
        return QString("A syslog message too long for one frame arrives in fragments, and at most %1 MiB of them can "
                       "wait %2 seconds for the rest of their message, so %3 been dropped incomplete, neither listed "
                       "nor archived.")
            .arg(double(m_Capacity.Incomplete.Bytes) / (1 << 20), 0, 'g', 3)
            .arg(std::chrono::duration_cast<std::chrono::seconds>(m_Capacity.Incomplete.Time).count())
            .arg(count == 1 ? QString("a message has") : QString("%1 messages have").arg(count));
    if (holder == THolder::Arriving)
        return QString("At most %1 MiB of syslog messages can wait to be taken in while the program is busy, so %2 "
                       "been dropped on arrival, neither listed nor archived. Arriving messages go on being dropped "
                       "until those waiting have been taken in.")
            .arg(double(m_Capacity.Arriving) / (1 << 20), 0, 'g', 3)
            .arg(count == 1 ? QString("a message has") : QString("%1 messages have").arg(count));
    if (holder == THolder::Archive)
        return QString("At most %1 can wait to be archived, so %2 been dropped without being archived. New messages "
                       "go on dropping the oldest until the archive has caught up.")
            .arg(AtMost(m_Capacity, "syslog messages"), OldestDropped(count));
    QString text = QString("Syslog Events keeps at most %1, so %2 been dropped from its list. New messages go on "
                           "dropping the oldest until the list is cleared.")
                       .arg(AtMost(m_Capacity, "messages"), OldestDropped(count));
    if (!spell.AutoSave)
        text += " Auto Save is off, so messages are not being archived either.";
    return text;
}

} // namespace Syslog
