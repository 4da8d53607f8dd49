#include "tools/syslog/Columns.h"

#include <optional>

namespace Syslog
{
namespace
{

const QString Blank = QStringLiteral(" ");

std::optional<QString> PortAt(const QString& message, QStringView word)
{
    constexpr int PortLength = 7;
    const qsizetype at = message.indexOf(word);
    return at < 0 ? std::nullopt : std::optional(message.mid(at, PortLength));
}

std::optional<QString> CapitalPort(const QString& message)
{
    const auto port = PortAt(message, u"Port");
    return port ? port : PortAt(message, u"PORT");
}

// Without the last character, a full stop.
QString LinkSentence(const QString& message)
{
    const qsizetype at = message.indexOf(u"Link");
    return at < 0 ? Blank : message.mid(at).chopped(1);
}

QString UpOrDown(const QString& message, QStringView up, QStringView down)
{
    if (message.contains(up))
        return "Link Up";
    return message.contains(down) ? "Link Down" : Blank;
}

QString After(const QString& message, QStringView word, int length)
{
    return message.mid(message.indexOf(word) + word.size(), length);
}

// The whole message when the word is not in it.
QString From(const QString& message, QStringView word)
{
    return message.mid(std::max<qsizetype>(message.indexOf(word), 0));
}

TColumns Probe(const QString& message)
{
    if (const auto port = CapitalPort(message))
        return {*port, LinkSentence(message)};
    if (const auto port = PortAt(message, u"port"))
        return {*port, UpOrDown(message, u"Link up", u"Link down")};
    if (message.contains(u"Slot0/"))
        return {"Port " + After(message, u"Slot0/", 2), UpOrDown(message, u"UP", u"DOWN")};
    if (const QString state = UpOrDown(message, u"Link Up", u"Link Down"); state != Blank && message.contains(u'G'))
        return {message.mid(message.indexOf(u"admin") + 6, 4), state};
    if (message.contains(u"Link"))
        return {"ETH " + After(message, u"Link", 2), message.contains(u"up") ? "Link up" : "Link Down"};
    return {.Text = From(message, message.contains(u"Power") ? u"Power" : u"admin")};
}

} // namespace

TColumns ListColumns(const QString& message)
{
    constexpr QStringView Tag = u"sysevent";
    TColumns columns = Probe(message);
    if (const qsizetype at = message.indexOf(Tag); at >= 0)
        columns.Text = message.mid(at + Tag.size() + 1);
    return columns;
}

TColumns ArchiveColumns(const QString& message)
{
    TColumns columns = Probe(message);
    // A message that merely mentions a port would be archived without its text.
    if (columns.LinkState == Blank && columns.Text == Blank)
        columns.Text = message;
    return columns;
}

TColumns SavedColumns(const QString& message)
{
    return {CapitalPort(message).value_or(Blank), LinkSentence(message), From(message, u"admin")};
}

} // namespace Syslog
