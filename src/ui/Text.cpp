#include "ui/Text.h"

#include "netutil/Address.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>
#include <QStringDecoder>
#include <QTextBoundaryFinder>
#include <QToolTip>

#include <optional>

namespace Ui
{
namespace
{

std::optional<QString> DecodeUtf8(std::string_view bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    return decoder.hasError() ? std::nullopt : std::optional(std::move(text));
}

} // namespace

QString FromDevice(std::string_view bytes)
{
    bytes = bytes.substr(0, bytes.find('\0'));
    if (auto text = DecodeUtf8(bytes))
        return *text;
    return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
}

std::string ToDevice(const QString& text)
{
    return text.toStdString();
}

QString Isolated(const QString& text)
{
    if (text.isEmpty())
        return text;
    constexpr char16_t FirstStrongIsolate = u'\u2068', PopIsolate = u'\u2069';
    constexpr auto OpensIsolate = [](QChar c) { return c >= u'\u2066' && c <= FirstStrongIsolate; };
    // A paragraph ends every isolate, so each paragraph of the text gets one of its own.
    constexpr auto EndsParagraph = [](QChar c) { return c.direction() == QChar::DirB; };

    // A pop without its own isolate would close ours early; an isolate left open would take our closing pop.
    QString isolated(1, FirstStrongIsolate);
    isolated.reserve(text.size() + 2);
    int open = 0;
    for (const QChar c : text)
    {
        if (EndsParagraph(c))
        {
            isolated += QString(open + 1, PopIsolate) + c + QChar(FirstStrongIsolate);
            open = 0;
            continue;
        }
        if (c == PopIsolate && open == 0)
            continue;
        open += OpensIsolate(c) ? 1 : c == PopIsolate ? -1 : 0;
        isolated += c;
    }
    return isolated + QString(open + 1, PopIsolate);
}

QString DeviceText(std::string_view bytes)
{
    return Isolated(FromDevice(bytes));
}

QString OneLine(QString text)
{
    constexpr char16_t LineBreakMark = u'\u21B5';
    const auto breaksLine = [](QChar c) { return c.direction() == QChar::DirB || c == QChar::LineSeparator; };
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
    {
        const QChar c = text[i];
        // Carriage return and line feed make one break.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue;
        if (breaksLine(c) || c == u'\v' || c == u'\f')
            line += QChar(LineBreakMark);
        else
            line += c.category() == QChar::Other_Control ? QChar(u' ') : c;
    }
    return line;
}

bool IsBidiControl(char32_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

QString SearchText(QString shown)
{
    shown.removeIf([](QChar c) { return IsBidiControl(c.unicode()); });
    return shown;
}

QModelIndexList MatchAsRead(const QAbstractItemModel& model, const QModelIndex& start, int role, const QVariant& value,
                            int hits, Qt::MatchFlags flags)
{
    if (role != Qt::DisplayRole)
        return model.QAbstractItemModel::match(start, role, value, hits, flags);
    const QVariant typed = value.typeId() == QMetaType::QString ? SearchText(value.toString()) : value;
    return model.QAbstractItemModel::match(start, SearchRole, typed, hits, flags);
}

QString IpText(uint32_t ip)
{
    return QString::fromStdString(IpToText(ip));
}

QString MacText(const std::array<uint8_t, 6>& mac)
{
    return QString::fromStdString(MacToText(mac));
}

namespace
{

bool IsBreakingSpace(QChar c)
{
    return c.isSpace() && c != QChar::Nbsp;
}

// Qt would wrap a tool tip only between words, and a short one into a narrow column, so its lines are broken here:
// where one would pass the width, at its last space, or else between two characters. A break within a line is a line
// separator, not a new paragraph: a paragraph would end the isolate of a device's text that the break falls in, and an
// override after the break would then turn round what follows the text.
QString WrappedLine(const QString& line, const QFontMetrics& metrics, int width)
{
    constexpr QChar Break = QChar::LineSeparator;
    if (metrics.horizontalAdvance(line) <= width)
        return line;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, line);
    QString wrapped;
    wrapped.reserve(line.size() + line.size() / 16);
    qsizetype lineStart = 0, lastSpace = -1;
    int lineWidth = 0, widthAfterSpace = 0;
    for (qsizetype from = 0, to = characters.toNextBoundary(); to != -1; from = to, to = characters.toNextBoundary())
    {
        const QStringView character = QStringView(line).sliced(from, to - from);
        const int advance = metrics.horizontalAdvance(character.toString());
        if (lineWidth + advance > width && wrapped.size() > lineStart)
        {
            if (lastSpace > lineStart)
            {
                wrapped[lastSpace] = Break;
                lineStart = lastSpace + 1;
                lineWidth = widthAfterSpace;
            }
            else
            {
                wrapped += Break;
                lineStart = wrapped.size();
                lineWidth = 0;
            }
            lastSpace = -1;
        }
        // A space that carries a mark is not one to break at, and neither is a no-break space.
        if (character.size() == 1 && IsBreakingSpace(character.front()))
        {
            lastSpace = wrapped.size();
            widthAfterSpace = 0;
        }
        else
            widthAfterSpace += advance;
        wrapped += character;
        lineWidth += advance;
    }
    return wrapped;
}

} // namespace

QString PlainToolTip(const QString& text)
{
    if (text.isEmpty())
        return text;
    // About 80 characters, and never more than most of the screen.
    const QFontMetrics metrics(QToolTip::font());
    const QScreen* screen = QGuiApplication::primaryScreen();
    int width = 80 * metrics.horizontalAdvance(u'x');
    if (screen)
        width = std::min(width, screen->availableGeometry().width() * 3 / 4);
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        line = WrappedLine(line, metrics, width);
    // Left to right, as the station's own texts read: a line would otherwise take the direction of its first strong
    // character, even within an isolate, and a name written right to left would turn round its "(IP, MAC)".
    return "<p dir='ltr' style='white-space:pre'>" + lines.join(u'\n').toHtmlEscaped() + "</p>";
}

QString BareCaption(const QString& caption)
{
    static const QRegularExpression mnemonic("&(.)");
    QString bare = QString(caption).replace(mnemonic, "\\1").trimmed();
    if (bare.endsWith(':'))
        bare.chop(1);
    return bare.trimmed();
}

QColor BgrColor(uint32_t bgr)
{
    return {int(bgr & 0xFF), int(bgr >> 8 & 0xFF), int(bgr >> 16 & 0xFF)};
}

QColor ReadableOn(const QColor& background)
{
    const int brightness = (299 * background.red() + 587 * background.green() + 114 * background.blue()) / 1000;
    return brightness < 128 ? Qt::white : Qt::black;
}

QString DateText(QDate date)
{
    return QLocale().toString(date, QLocale::ShortFormat);
}

QString TimeText(QTime time)
{
    static const QRegularExpression minutes("([:.])mm");
    const QLocale locale;
    QString format = locale.timeFormat(QLocale::ShortFormat).remove('t').trimmed();
    if (!format.contains("ss"))
        format.replace(minutes, "\\1mm\\1ss");
    return locale.toString(time, format.contains("ss") ? format : "HH:mm:ss");
}

QString DateTimeText(const QDateTime& moment)
{
    return DateText(moment.date()) + ' ' + TimeText(moment.time());
}

QString DecimalText(int number, int places)
{
    QString digits = QString::number(number).rightJustified(places + 1, '0');
    return digits.insert(digits.size() - places, '.');
}

} // namespace Ui
