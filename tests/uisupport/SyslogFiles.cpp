#include "uisupport/SyslogFiles.h"

#include "ui/ProgramFolder.h"

#include <QDirIterator>
#include <QXmlStreamReader>

#include <stdexcept>

TSyslogFile::TSyslogFile(const QString& path) : Path(path)
{
    QFile file(path);
    file.open(QFile::ReadOnly);
    QXmlStreamReader xml(&file);
    while (!xml.atEnd())
    {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() == u"Syslog")
            continue;
        if (const QString name = xml.name().toString(); name == "Entry")
            Texts["EventId"] << xml.attributes().value("EventId").toString();
        else
            Texts[name] << xml.readElementText();
    }
    if (xml.hasError())
        throw std::runtime_error((path + ": " + xml.errorString()).toStdString());
}

std::vector<TSyslogFile> ReadSyslogArchive()
{
    std::vector<TSyslogFile> files;
    for (QDirIterator paths(Ui::ProgramFile("syslog"), QDir::Files, QDirIterator::Subdirectories); paths.hasNext();)
        files.emplace_back(paths.next());
    std::ranges::sort(files, {}, [](const TSyslogFile& file) {
        const QString name = QFileInfo(file.Path).baseName();
        return std::pair(name.section('_', 0, 0), name.section('_', 1).toInt());
    });
    return files;
}
