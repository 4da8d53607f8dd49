// The folder that holds the settings, the default device list and the syslog archive.
#pragma once

#include <QString>

namespace Ui
{

// The executable's folder, unless another was set.
QString ProgramFolder();
QString ProgramFile(const QString& name);
// An empty path returns to the executable's folder.
void SetProgramFolder(const QString& path);

} // namespace Ui
