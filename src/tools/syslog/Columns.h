// Picks a port, a link state and the remaining text out of a message. Each rule is fitted to the wording of some
// family of devices, down to its capitals and its closing full stop.
#pragma once

#include <QString>

namespace Syslog
{

// What is not found is one blank.
struct TColumns
{
    QString Port = QStringLiteral(" ");
    QString LinkState = QStringLiteral(" ");
    QString Text = QStringLiteral(" ");
};

// For the page's list, for the automatic archive, and for a file that the operator saves.
TColumns ListColumns(const QString& message);
// The list's Text, as a part of the message or the blank.
QStringView ListText(const QString& message);
TColumns ArchiveColumns(const QString& message);
TColumns SavedColumns(const QString& message);

} // namespace Syslog
