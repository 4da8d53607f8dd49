// Turns what devices and files hold into what the operator reads, and back.
#pragma once

#include <QAbstractItemModel>
#include <QColor>
#include <QDateTime>
#include <QString>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Ui
{

inline constexpr char ProductName[] = "Trevalon";

// A device's text up to its first NUL: UTF-8, or Latin-1 where that is invalid.
QString FromDevice(std::string_view bytes);
std::string ToDevice(const QString& text);
// Every device text that the station shows goes through one of these two, so that no override or embedding in it can
// reorder or hide what the station shows after it: a device's bytes, decoded as FromDevice does and closed in a
// bidirectional isolate, or a text already decoded from them (a port's name, a part of a syslog message), closed the
// same way. Only for showing; what goes back to a device is the text itself.
QString DeviceText(std::string_view bytes);
QString Isolated(const QString& text);
// A device's text on a row of its own: each line break shows as a visible mark, so that what follows a break cannot
// pass for a row of its own; other control characters show as spaces.
QString OneLine(QString text);

// The item role that typed search in a list or tree reads: the shown text as it reads, without any bidirectional
// control, so that typing the start of a device's name finds it however the name opens. A model answers it with
// SearchText and sends its match() to MatchAsRead. A list sorts by the same text, so that no invisible mark moves a
// row.
inline constexpr int SearchRole = Qt::UserRole + 0x100;
bool IsBidiControl(char32_t c);
QString SearchText(QString shown);
QModelIndexList MatchAsRead(const QAbstractItemModel& model, const QModelIndex& start, int role, const QVariant& value,
                            int hits, Qt::MatchFlags flags);
// The item role of a caption that shows a device's text before a tail of the station's own, such as its address: the
// device's text as OneLine gives it (without isolate) and the tail, with the caption being Isolated(text) + tail. A
// view that cuts such a caption to its width cuts the device's text and shows the tail whole.
inline constexpr int CaptionPartsRole = Qt::UserRole + 0x101;

// "192.168.10.1" and "00:1A:2B:3C:4D:5E"
QString IpText(uint32_t ip);
QString MacText(const std::array<uint8_t, 6>& mac);

// A tool tip that shows the text as it is, even if it looks like HTML, wraps its long lines within the screen, though
// not at a no-break space, and reads left to right whatever a device's text in it holds.
QString PlainToolTip(const QString& text);
// "&Server:" is "Server".
QString BareCaption(const QString& caption);

// From 0x00BBGGRR.
QColor BgrColor(uint32_t bgr);
// Black or white, whichever reads better on the background.
QColor ReadableOn(const QColor& background);

// The locale's short date, its time with seconds and without a zone, and both with a space between.
QString DateText(QDate date);
QString TimeText(QTime time);
QString DateTimeText(const QDateTime& moment);

// A number that counts in tenths, hundredths and so on: 475 with one place is "47.5".
QString DecimalText(int number, int places);

} // namespace Ui
