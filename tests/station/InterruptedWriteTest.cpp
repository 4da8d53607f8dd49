// The program's writers run in a child process, which is killed or runs out of room at seeded points.
#include "app/devicelist/DeviceListFile.h"
#include "app/files/FileText.h"
#include "app/settings/Settings.h"
#include "lab/commands/Transfers.h"
#include "netutil/AtomicFile.h"
#include "protocol/sessions/Transfers.h"
#include "support/MemoryLab.h"
#include "tools/syslog/Archive.h"
#include "ui/ProgramFolder.h"
#include "uisupport/ScriptedDesktop.h"
#include "uisupport/SyslogFiles.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>

#include <csignal>
#include <random>
#include <thread>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace
{

enum class TFault
{
    KilledAtAMoment,
    KilledAtAByte, // in the middle of a write, which a moment seldom hits
    FullDisk,
};

constexpr int Rounds = 12;
constexpr int MostWrites = 100;

class InterruptedWrite : public testing::TestWithParam<TFault>
{
protected:
    InterruptedWrite() { Ui::SetProgramFolder(m_Folder.path()); }
    ~InterruptedWrite() override { Ui::SetProgramFolder({}); }

    // Where room runs out, no file can grow to this size. True when the child has lived and `write` reported success.
    bool Interrupt(size_t size, const std::function<bool()>& write)
    {
        const rlim_t room = m_Random() % size;
        const std::chrono::microseconds lifetime(m_Random() % 20'000);
        int started[2];
        EXPECT_EQ(pipe(started), 0);
        const pid_t child = fork();
        if (child < 0)
            throw std::system_error(errno, std::generic_category());
        close(started[1]);
        if (child == 0)
            LiveAsChild(room, write);

        char nothing = 0;
        EXPECT_EQ(read(started[0], &nothing, 1), 0);
        close(started[0]);
        if (GetParam() == TFault::KilledAtAMoment)
        {
            std::this_thread::sleep_for(lifetime);
            kill(child, SIGKILL);
        }
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR)
            continue;
        const bool wasKilled = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        const bool hasReported = WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == Refused);
        EXPECT_TRUE(wasKilled || hasReported) << status;
        return status == 0;
    }

    // `save` writes one of two versions of the file. Whatever stops it, the file is one of them, whole.
    void ExpectAWholeVersion(const fs::path& path, const std::function<bool(bool second)>& save)
    {
        ASSERT_TRUE(save(true));
        const std::string second = ReadWholeFile(path).value();
        ASSERT_TRUE(save(false));
        const std::string first = ReadWholeFile(path).value();
        ASSERT_NE(first, second);

        for (int round = 0; round < Rounds; ++round)
        {
            const bool saved = Interrupt(second.size(), [&] { return save(true) && save(false); });
            const auto text = ReadWholeFile(path);
            if (GetParam() == TFault::KilledAtAMoment)
                ASSERT_TRUE(text == first || text == second) << "round " << round;
            else
                ASSERT_TRUE(text == first && !saved) << "round " << round;
        }
        if (GetParam() == TFault::FullDisk)
            EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), {}), 1);
        // What the next start does for the program folder; the writes of this run have left it alone since its first.
        ASSERT_EQ(fs::canonical(path.parent_path()), fs::canonical(Ui::ProgramFolder().toStdString()));
        TAtomicFile::RemoveLeftovers(Ui::ProgramFolder().toStdString());
        EXPECT_TRUE(save(true));
        EXPECT_THAT(HiddenFilesIn(path.parent_path()), testing::IsEmpty());
    }

    // What a killed write could leave behind.
    static std::vector<std::string> HiddenFilesIn(const fs::path& folder)
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
            if (const std::string name = entry.path().filename(); name.starts_with('.'))
                names.push_back(entry.path());
        return names;
    }

    static fs::path File(const QString& name) { return Ui::ProgramFile(name).toStdString(); }

private:
    static constexpr int Refused = 42;

    [[noreturn]] static void LiveAsChild(rlim_t room, const std::function<bool()>& write) noexcept
    {
        alarm(120);
        if (GetParam() == TFault::KilledAtAMoment)
        {
            for (int count = 0; count < MostWrites; ++count)
                write();
            _exit(0);
        }
        std::signal(SIGXFSZ, GetParam() == TFault::FullDisk ? SIG_IGN : +[](int) { raise(SIGKILL); });
        const rlimit limit{room, room};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(write() ? 0 : Refused);
    }

    QTemporaryDir m_Folder;
    TScriptedDesktop m_Desktop;
    std::mt19937 m_Random{1};
};

TEST_P(InterruptedWrite, Backup)
{
    TMemoryLab lab;
    const TLabPair pair = lab.Connect();
    ExpectAWholeVersion(File("backup"), [&](bool second) {
        pair.Remote.State<Lab::TFiles>().Configuration.assign(20'000, second ? 'b' : 'a');
        return lab.Run<Intp::TSessionBasicsBackupBuildin>(pair.Device, File("backup")) == Intp::stOk;
    });
}

TEST_P(InterruptedWrite, Settings)
{
    ExpectAWholeVersion(SettingsPath(), [](bool second) {
        TSettings settings;
        settings.StartLoad = second;
        return SaveSettings(settings);
    });
}

TEST_P(InterruptedWrite, DeviceList)
{
    ExpectAWholeVersion(File("list.xml"), [](bool second) {
        return WriteDeviceList(File("list.xml"), std::vector(200, TListedDevice{.Mac = {}, .TypeId = second}));
    });
}

TEST_P(InterruptedWrite, SyslogArchive)
{
    constexpr int BatchSize = 10;
    const TSyslogSettings settings;
    Syslog::TDropNotice notice(settings, {});
    QDateTime time(QDate(2024, 5, 6), QTime(7, 8, 9));
    const auto archive = [&] {
        Syslog::TArchive archive(settings, notice, {});
        for (int number = 1; number <= 3 * BatchSize; ++number)
        {
            archive.Add({.Message = "Fan " + QString::number(number), .ReceiveTime = time});
            if (number % BatchSize == 0)
                Intp::Timers().Advance(100ms);
        }
        return true;
    };
    archive();
    const size_t size = fs::file_size(ReadSyslogArchive().at(0).Path.toStdString());

    for (int round = 0; round < Rounds; ++round)
    {
        const std::vector<TSyslogFile> earlier = ReadSyslogArchive();
        time = time.addSecs(1);
        Interrupt(size, archive);
        const Syslog::TArchive nextStart(settings, notice, {});

        const std::vector<TSyslogFile> files = ReadSyslogArchive();
        ASSERT_GE(files.size(), earlier.size());
        for (size_t i = 0; i < earlier.size(); ++i)
            ASSERT_EQ(files[i].Texts, earlier[i].Texts);
        for (const TSyslogFile& file : files)
            ASSERT_GE(file["Message"].size(), BatchSize) << file.Path.toStdString();
    }
    time = time.addSecs(1);
    archive();
    EXPECT_THAT(HiddenFilesIn(Ui::ProgramFolder().toStdString()), testing::IsEmpty());
}

std::string FaultName(const testing::TestParamInfo<TFault>& info)
{
    return std::array{"KilledAtAMoment", "KilledAtAByte", "FullDisk"}[size_t(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Every, InterruptedWrite,
                         testing::Values(TFault::KilledAtAMoment, TFault::KilledAtAByte, TFault::FullDisk), FaultName);

} // namespace
