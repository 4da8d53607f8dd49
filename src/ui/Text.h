// Turns what devices and files hold into what the operator reads, and back.
#pragma once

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
// A device's text shown beside the station's own, closed in a bidirectional isolate: no override or embedding in it can
// reorder or hide what follows. Only for showing; what goes back to a device is the text itself.
QString Isolated(const QString& text);
// What a list sorts by: the text without isolates, so that they change no order.
QString WithoutIsolates(QString text);
// The item role that typed search in a list or tree reads: the shown text without isolates, so that typing the start
// of a device's name still finds it. A model answers it and sends its match() there in place of the display role.
inline constexpr int SearchRole = Qt::UserRole + 0x100;

// "192.168.10.1" and "00:1A:2B:3C:4D:5E"
QString IpText(uint32_t ip);
QString MacText(const std::array<uint8_t, 6>& mac);

// A tool tip that shows the text as it is, even if it looks like HTML.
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
