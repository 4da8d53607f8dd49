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
QStringView From(const QString& message, QStringView word)
{
    return QStringView(message).sliced(std::max<qsizetype>(message.indexOf(word), 0));
}

// With a blank text; nothing when the message names neither a port nor a link.
std::optional<TColumns> PortAndLink(const QString& message)
{
    if (const auto port = CapitalPort(message))
        return TColumns{*port, LinkSentence(message)};
    if (const auto port = PortAt(message, u"port"))
        return TColumns{*port, UpOrDown(message, u"Link up", u"Link down")};
    if (message.contains(u"Slot0/"))
        return TColumns{"Port " + After(message, u"Slot0/", 2), UpOrDown(message, u"UP", u"DOWN")};
    if (const QString state = UpOrDown(message, u"Link Up", u"Link Down"); state != Blank && message.contains(u'G'))
        return TColumns{message.mid(message.indexOf(u"admin") + 6, 4), state};
    if (message.contains(u"Link"))
        return TColumns{"ETH " + After(message, u"Link", 2), message.contains(u"up") ? "Link up" : "Link Down"};
    return std::nullopt;
}

QStringView PlainText(const QString& message)
{
    return From(message, message.contains(u"Power") ? u"Power" : u"admin");
}

TColumns Probe(const QString& message)
{
    return PortAndLink(message).value_or(TColumns{.Text = PlainText(message).toString()});
}

// What follows the tag and the character after it.
std::optional<QStringView> TaggedText(const QString& message)
{
    constexpr QStringView Tag = u"sysevent";
    const qsizetype at = message.indexOf(Tag);
    return at < 0 ? std::nullopt
                  : std::optional(QStringView(message).sliced(std::min(at + Tag.size() + 1, message.size())));
}

} // namespace

TColumns ListColumns(const QString& message)
{
    TColumns columns = Probe(message);
    if (const auto text = TaggedText(message))
        columns.Text = text->toString();
    return columns;
}

QStringView ListText(const QString& message)
{
    if (const auto text = TaggedText(message))
        return *text;
    return PortAndLink(message) ? QStringView(Blank) : PlainText(message);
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
    return {CapitalPort(message).value_or(Blank), LinkSentence(message), From(message, u"admin").toString()};
}

} // namespace Syslog
