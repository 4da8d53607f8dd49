#include "tools/syslog/Archive.h"

#include "netutil/AtomicFile.h"
#include "tools/syslog/Document.h"
#include "ui/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace std::chrono_literals;

namespace Syslog
{
namespace
{

constexpr auto BatchTime = 20ms;
constexpr auto RetryTime = 1s;
constexpr size_t LargestBatch = 1000;
// Long messages make a batch of fewer, so that a write that fails, on a full disk, costs little.
constexpr qsizetype LargestBatchText = 128 << 10;
// Between two turns of a backlog, the event loop gets its own.
constexpr auto TurnTime = 1ms;

QString UnusedPath(const QDateTime& time)
{
    const QString stem = TArchive::Folder() + time.toString("/yyyyMMdd/yyyyMMddHHmmss");
    QString path = stem + ".xls";
    for (int number = 2; QFileInfo::exists(path); ++number)
        path = stem + '_' + QString::number(number) + ".xls";
    return path;
}

bool WriteAt(QFile& file, qint64 offset, std::string_view bytes)
{
    return file.seek(offset) && file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

// Both return the file's new size.
std::optional<qint64> CreateDocument(const QString& path, const std::string& entries)
{
    if (!QDir().mkpath(QFileInfo(path).path()))
        return std::nullopt;
    const std::string document = std::string(DocumentHead).append(entries).append(DocumentTail);
    TAtomicFile file(QFile::encodeName(path).toStdString());
    if (!file.Write(document) || !file.Commit())
        return std::nullopt;
    return qint64(document.size());
}

// A file of another size than it was left with has been changed by somebody else, and is not touched.
std::optional<qint64> ExtendDocument(const QString& path, qint64 size, std::string entries)
{
    QFile file(path);
    if (!file.open(QFile::ReadWrite | QFile::ExistingOnly | QFile::Unbuffered) || file.size() != size)
        return std::nullopt;
    const qint64 tailAt = size - qint64(DocumentTail.size());
    if (WriteAt(file, tailAt, entries.append(DocumentTail)))
        return file.pos();
    file.resize(size);
    WriteAt(file, tailAt, DocumentTail);
    return std::nullopt;
}

constexpr QByteArrayView EntryEnd = "</Entry>\n";

// Where the file's last whole entry ends. Nothing when none ends, when a tail comes anywhere, or when the file does
// not read to its size. It is read in blocks, so that a file of any size takes little memory.
std::optional<qint64> LastEntryEnd(QFile& file)
{
    constexpr qint64 BlockSize = 1 << 20;
    constexpr QByteArrayView TailStart = "</Syslog>";
    // What is kept of the block before, so that a mark across two blocks is found.
    constexpr qsizetype Overlap = std::max(EntryEnd.size(), TailStart.size()) - 1;
    const qint64 size = file.size();
    if (!file.seek(0))
        return std::nullopt;
    QByteArray text;
    qint64 textAt = 0;
    std::optional<qint64> lastEnd;
    while (textAt + text.size() < size)
    {
        const QByteArray block = file.read(std::min(BlockSize, size - textAt - text.size()));
        if (block.isEmpty())
            return std::nullopt;
        text.append(block);
        if (text.contains(TailStart))
            return std::nullopt;
        if (const qsizetype end = text.lastIndexOf(EntryEnd); end >= 0)
            lastEnd = textAt + end + EntryEnd.size();
        const qsizetype passed = std::max<qsizetype>(0, text.size() - Overlap);
        text.remove(0, passed);
        textAt += passed;
    }
    // A file that grew meanwhile is being written by somebody else.
    return file.size() == size ? lastEnd : std::nullopt;
}

// A program that is killed while it extends a file leaves it without a tail. The file ends anew after its last whole
// entry.
void CloseIfTorn(const QString& path)
{
    QFile file(path);
    const qint64 tailSize = std::ssize(DocumentTail);
    if (!file.open(QFile::ReadWrite | QFile::ExistingOnly | QFile::Unbuffered) || file.size() < tailSize ||
        file.read(std::ssize(DocumentHead)).toStdString() != DocumentHead || !file.seek(file.size() - tailSize) ||
        file.read(tailSize).toStdString() == DocumentTail)
        return;

    const std::optional<qint64> lastEnd = LastEntryEnd(file);
    if (lastEnd && file.resize(*lastEnd))
        WriteAt(file, file.size(), DocumentTail);
}

} // namespace

TArchive::TArchive(const TSyslogSettings& settings, TDropNotice& notice, TCapacity capacity)
    : m_Settings(settings), m_Notice(notice), m_Load(capacity)
{
    const QFileInfoList days = QDir(Folder()).entryInfoList({"2???????"}, QDir::Dirs, QDir::Name);
    if (days.isEmpty())
        return;
    TAtomicFile::RemoveLeftovers(QFile::encodeName(days.last().filePath()).toStdString());
    for (const QFileInfo& file : QDir(days.last().filePath()).entryInfoList({"*.xls"}, QDir::Files | QDir::NoSymLinks))
        CloseIfTorn(file.filePath());
}

TArchive::~TArchive()
{
    WriteWaiting(All);
}

QString TArchive::Folder()
{
    return Ui::ProgramFile("syslog");
}

bool TArchive::RollOver(QDate day)
{
    if (m_Failing || m_CatchingUp || (m_File && Fits(*m_File, day, m_Waiting.size())))
        return false;
    if (!m_File && (m_Waiting.empty() || Fits({.Day = m_Waiting.front().ReceiveTime.date()}, day, m_Waiting.size())))
        return false;

    // This may find the file gone, and start one that has room.
    Flush(All);
    if (m_Failing || Fits(*m_File, day))
        return false;
    m_File.reset();
    return true;
}

void TArchive::Add(const TSyslogListNode& message)
{
    m_Waiting.push_back(message);
    m_Load.Add(1, Footprint(message));
    while (m_Load.Exceeded() && m_Waiting.size() > 1)
    {
        RemoveFirst(1);
        m_Notice.Dropped(TDropNotice::THolder::Archive);
    }
    if (!m_Timer.IsRunning())
        m_Timer.StartOnce(BatchTime);
}

void TArchive::Flush(qint64 most)
{
    const auto unwritable = WriteWaiting(most);
    if (unwritable && !m_Failing)
        ShowWriteError(*unwritable);
    m_Failing = unwritable.has_value();
    m_CatchingUp = !m_Failing && !m_Waiting.empty();
    if (m_Failing)
        m_Timer.StartOnce(RetryTime);
    else if (m_CatchingUp)
        m_Timer.StartOnce(TurnTime);
    else
        m_Notice.Recovered(TDropNotice::THolder::Archive);
}

std::optional<QString> TArchive::WriteWaiting(qint64 most)
{
    for (qint64 written = 0; !m_Waiting.empty() && written < most;)
    {
        const QDateTime time = m_Waiting.front().ReceiveTime;
        if (const qint64 bytes = m_File ? WriteBatch(*m_File) : 0)
        {
            written += bytes;
            continue;
        }
        m_File = {UnusedPath(time), time.date()};
        const qint64 bytes = WriteBatch(*m_File);
        if (bytes == 0)
            return std::exchange(m_File, std::nullopt)->Path;
        written += bytes;
    }
    return std::nullopt;
}

// The bytes written; none when the file takes not even one more message.
qint64 TArchive::WriteBatch(TFile& file)
{
    TEntryWriter entries;
    size_t count = 0;
    for (const TSyslogListNode& message : m_Waiting)
    {
        if (count == LargestBatch || entries.Size() >= LargestBatchText ||
            !Fits(file, message.ReceiveTime.date(), count))
            break;
        entries.Add(file.Entries + int(++count), message, ArchiveColumns(message.Message));
    }
    if (count == 0)
        return 0;

    const auto size = file.Entries == 0 ? CreateDocument(file.Path, entries.Take())
                                        : ExtendDocument(file.Path, file.Size, entries.Take());
    if (!size)
        return 0;
    const qint64 written = *size - file.Size;
    file.Size = *size;
    file.Entries += int(count);
    RemoveFirst(count);
    return written;
}

void TArchive::RemoveFirst(size_t count)
{
    const auto end = m_Waiting.begin() + ptrdiff_t(count);
    size_t bytes = 0;
    for (auto message = m_Waiting.begin(); message != end; ++message)
        bytes += Footprint(*message);
    m_Load.Remove(count, bytes);
    m_Waiting.erase(m_Waiting.begin(), end);
}

bool TArchive::Fits(const TFile& file, QDate day, size_t waiting) const
{
    return day == file.Day && size_t(file.Entries) + waiting < size_t(m_Settings.Threshold);
}

} // namespace Syslog
