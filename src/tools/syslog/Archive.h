// The automatic archive: a folder per day, and in it a file per so many messages, named after its first one.
#pragma once

#include "protocol/Timers.h"
#include "tools/ToolSettings.h"
#include "tools/syslog/DropNotice.h"
#include "tools/syslog/Message.h"

#include <deque>
#include <limits>
#include <optional>

namespace Syslog
{

// Messages are written in batches, each of which leaves the file well-formed. What cannot be written waits until it
// can, up to the capacity, past which the oldest waiting ones leave; the operator is told once of each.
class TArchive
{
public:
    // Makes the last day's files well-formed again if an earlier run was killed in the middle of a batch.
    TArchive(const TSyslogSettings& settings, TDropNotice& notice, TCapacity capacity);
    ~TArchive();

    static QString Folder();

    // Ends the current file if a message of that day does not belong in it. True only when it did so, and every
    // message so far is on disk.
    bool RollOver(QDate day);
    void Add(const TSyslogListNode& message);

private:
    struct TFile
    {
        QString Path;
        QDate Day;
        int Entries = 0;
        qint64 Size = 0;
    };

    // While a backlog is written, as after a full disk, each turn of the event loop writes about this many bytes at
    // most, so that the window stays live and messages go on arriving.
    static constexpr qint64 LargestTurn = 1 << 20;
    static constexpr qint64 All = std::numeric_limits<qint64>::max();

    // Writes about that many bytes at most, and the rest at the next turn.
    void Flush(qint64 most);
    // The file that could not be written, if any.
    std::optional<QString> WriteWaiting(qint64 most);
    qint64 WriteBatch(TFile& file);
    void RemoveFirst(size_t count);
    bool Fits(const TFile& file, QDate day, size_t waiting = 0) const;

    const TSyslogSettings& m_Settings;
    TDropNotice& m_Notice;
    std::optional<TFile> m_File;
    std::deque<TSyslogListNode> m_Waiting;
    TLoad m_Load;
    bool m_Failing = false;
    // More waits than a turn writes, so the files are ended only once it is written.
    bool m_CatchingUp = false;
    Intp::TTimer m_Timer{[this] { Flush(LargestTurn); }};
};

} // namespace Syslog
