#include "harness/TransferKit.h"

#include "uisupport/Operator.h"

#include <QDir>
#include <QFile>

#include <random>

namespace TransferKit
{

Lab::TBytes Pattern(size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    Lab::TBytes bytes(size);
    std::ranges::generate(bytes, [&] { return uint8_t(random()); });
    return bytes;
}

QString WriteFile(const QString& path, const Lab::TBytes& content)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArrayView(content).toByteArray()) < 0)
        throw std::runtime_error("Cannot write " + path.toStdString());
    return path;
}

Lab::TBytes ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot read " + path.toStdString());
    const QByteArray content = file.readAll();
    return {content.begin(), content.end()};
}

QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

Lab::TBytes& ConfigurationOf(Lab::TDevice& remote)
{
    return remote.State<Lab::TFiles>().Configuration;
}

Lab::TBytes& FirmwareOf(Lab::TDevice& remote)
{
    return remote.State<Lab::TFiles>().Firmware;
}

std::vector<uint32_t> ToldLengths(const Lab::TDevice& remote)
{
    std::vector<uint32_t> lengths;
    for (const Lab::TRequest& request : remote.RequestsOf(FileLenSet))
        lengths.push_back(Lab::TReader(request.Payload).U32());
    return lengths;
}

void StallUpload(Lab::TDevice& remote, uint16_t command, uint16_t code)
{
    remote.Faults.Handlers[command] = [code](Lab::TCall& call) { call.Reply(Lab::TWriter().U16(0).U16(code)); };
}

void SendUploadCode(Lab::TDevice& remote, uint16_t command, uint16_t code)
{
    remote.Send(command, Lab::Ok, Lab::TBytes{0, 0, 0, uint8_t(code)});
}

TArrivals::TArrivals(std::vector<Lab::TDevice*> remotes, uint16_t command)
    : Seconds(remotes.size()), m_Remotes(std::move(remotes)), m_Command(command)
{
    for (const Lab::TDevice* remote : m_Remotes)
        m_Counted.push_back(remote->Count(m_Command));
}

void TArrivals::Note(int second)
{
    for (size_t i = 0; i < m_Remotes.size(); ++i)
        for (const size_t count = m_Remotes[i]->Count(m_Command); m_Counted[i] < count; ++m_Counted[i])
            Seconds[i].push_back(second);
}

std::vector<Ui::TPicture> Pictures(const Ui::TTable& table)
{
    std::vector<Ui::TPicture> pictures;
    for (const int row : table.RowsAsShown())
        pictures.push_back(table.Cell(row, 0).Picture);
    return pictures;
}

QStringList Column(const Ui::TTable& table, const QString& title)
{
    return Operator::ColumnTexts(table, int(Operator::Headers(table).indexOf(title)));
}

} // namespace TransferKit
