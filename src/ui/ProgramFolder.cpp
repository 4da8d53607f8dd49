#include "ui/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace Ui
{
namespace
{

QString OtherFolder;

} // namespace

QString ProgramFolder()
{
    return OtherFolder.isEmpty() ? QCoreApplication::applicationDirPath() : OtherFolder;
}

QString ProgramFile(const QString& name)
{
    return QDir(ProgramFolder()).filePath(name);
}

void SetProgramFolder(const QString& path)
{
    OtherFolder = path;
}

} // namespace Ui
