#include "ui/Text.h"

#include "netutil/Address.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>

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

QString WithoutIsolates(QString text)
{
    text.removeIf([](QChar c) { return c >= u'\u2066' && c <= u'\u2069'; });
    return text;
}

QString IpText(uint32_t ip)
{
    return QString::fromStdString(IpToText(ip));
}

QString MacText(const std::array<uint8_t, 6>& mac)
{
    return QString::fromStdString(MacToText(mac));
}

QString PlainToolTip(const QString& text)
{
    return text.isEmpty() ? text : "<p style='white-space:pre'>" + text.toHtmlEscaped() + "</p>";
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
