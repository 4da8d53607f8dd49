// How the window comes up, and what the operator is told when it cannot.
#include "rig/Program.h"
#include "rig/StationTest.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMultiHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <pthread.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace std::chrono_literals;
using testing::ElementsAre;

using StartUp = TStationTest;

// Tests have no tray.
TEST_F(StartUp, MinimisedWithoutATrayTheWindowIsNotHiddenAndANoticeBringsItBack)
{
    Add("switch");
    WriteFile("Setting.ini", "startmini=1\r\n");
    Start();
    EXPECT_FALSE(Form().isMinimized());

    Skip(1s);
    Discover();
    EXPECT_TRUE(Form().isMinimized());
    EXPECT_FALSE(Form().isHidden());

    QDialog earlierBox(&Form());
    earlierBox.showMinimized();
    Trigger("Logout all");
    Settle();
    EXPECT_THAT(Desktop.Texts(), ElementsAre(" Logout Successfully"));
    EXPECT_FALSE(Form().isMinimized());
    EXPECT_FALSE(earlierBox.isMinimized());
}

TEST_F(StartUp, ClearsWhatKilledWritesLeftInTheProgramFolder)
{
    const QString leftover = WriteFile(".trevalon-4711.part", "<Devices>");
    const QString others[] = {WriteFile(".4711.part", ""), WriteFile("notes.part", "")};
    Start();
    EXPECT_FALSE(QFile::exists(leftover));
    for (const QString& other : others)
        EXPECT_TRUE(QFile::exists(other)) << other.toStdString();
}

TEST_F(StartUp, WorkersThatCannotStartEndItWithABoxAndNoWindow)
{
    TMainForm form;
    Desktop.WillAnswer(Ui::TAnswer::Ok);

    // No thread can be given such a stack.
    pthread_attr_t usual;
    pthread_attr_t impossible;
    pthread_getattr_default_np(&usual);
    pthread_attr_init(&impossible);
    pthread_attr_setstacksize(&impossible, size_t{1} << 60);
    pthread_setattr_default_np(&impossible);
    const bool started = form.Start();
    pthread_setattr_default_np(&usual);
    pthread_attr_destroy(&impossible);
    pthread_attr_destroy(&usual);

    EXPECT_FALSE(started);
    EXPECT_FALSE(form.isVisible());
    EXPECT_THAT(Desktop.Texts(), ElementsAre("Cannot bind 1638 port,the program will be closed"));
}

TEST(Program, AsRootItSaysOnceThatDevicePagesRunWithoutTheSandbox)
{
    TProgram program;
    program.Start();
    ASSERT_TRUE(program.AwaitWindow());
    EXPECT_EQ(program.ErrorOutput().count("without the browser's sandbox"), geteuid() == 0 ? 1 : 0);
}

// The script that an operator starts the installed program with, beside a stand-in that tells who it runs as and in
// which session. Each start sees a runtime root of the test's own as /run/user, in a mount namespace of its own.
class StartScript : public testing::Test
{
protected:
    StartScript()
    {
        // start knows sudo, its parent, by name: the test's process goes by it where it stands in for sudo itself.
        prctl(PR_GET_NAME, OwnName);
        prctl(PR_SET_NAME, "sudo");
        AllowOthersIn(Folder.path());
        AllowOthersIn(Tools.path());
        QFile::copy(TProgram::BuiltFile("start"), Folder.filePath("start"));
        // Its last line names a bus daemon that was started beside it or for it.
        WriteScript(
            Folder.filePath("trevalon"),
            "id -u; id -g; grep -E '^Cap(Eff|Amb):' /proc/self/status; printf '%s|' \"$HOME\" \"$SHELL\" \"$@\"\n"
            "printf '\\n%s|%s|%s|%s|%s|%s|\\n' \"$USER\" \"$LOGNAME\" \"${XDG_RUNTIME_DIR-unset}\" "
            "\"${DBUS_SESSION_BUS_ADDRESS-unset}\" \"${MAIL-unset}\" \"${USERNAME-unset}\"\nfor stat in "
            "/proc/[0-9]*/stat; do\n"
            "  read -r pid name _ parent _ 2>/dev/null < \"$stat\" || continue\n"
            "  [ \"$parent\" = $$ ] || [ \"$parent\" = \"$PPID\" ] || continue\n"
            "  [ \"$name\" = '(dbus-daemon)' ] && printf '%s' \"$pid\"\n"
            "done\necho\n");
    }

    ~StartScript() override { prctl(PR_SET_NAME, OwnName); }

    void SetUp() override
    {
        if (geteuid() != 0 || !IsMapped("uid_map") || !IsMapped("gid_map"))
            GTEST_SKIP() << "only the machine's root can be who sudo starts";
    }

    // Root of a user namespace cannot become a user that it does not map.
    static bool IsMapped(const char* map, unsigned id = 65534)
    {
        QFile file(QString("/proc/self/") + map);
        if (!file.open(QFile::ReadOnly))
            return false;
        for (const QByteArray& line : file.readAll().split('\n'))
        {
            const QList<QByteArray> range = line.simplified().split(' ');
            if (range.size() == 3 && range[0].toULongLong() <= id &&
                id - range[0].toULongLong() < range[2].toULongLong())
                return true;
        }
        return false;
    }

    static void AllowOthersIn(const QString& folder)
    {
        QFile(folder).setPermissions(QFile::permissions(folder) | QFile::ExeOther | QFile::ExeGroup);
    }

    static void WriteScript(const QString& path, const QByteArray& body)
    {
        QFile script(path);
        EXPECT_TRUE(script.open(QFile::WriteOnly));
        script.write("#!/bin/sh\n" + body);
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner | QFile::ExeOther | QFile::ReadOther);
    }

    // A runtime folder with the socket of a session bus in it, both owned by that user.
    static void MakeSession(const QString& folder, uid_t user)
    {
        ASSERT_TRUE(QDir().mkpath(folder));
        const std::string bus = QDir(folder).filePath("bus").toStdString();
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
        bus.copy(address.sun_path, sizeof(address.sun_path) - 1);
        EXPECT_EQ(bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        close(socket);
        EXPECT_EQ(chown(bus.c_str(), user, user), 0);
        EXPECT_EQ(chown(QFile::encodeName(folder).constData(), user, user), 0);
    }

    // An ended process may stay a zombie until whoever inherited it reaps it; another of its id has another name.
    static bool HasEnded(const QString& pid, const QByteArray& name = "dbus-daemon")
    {
        QFile stat("/proc/" + pid + "/stat");
        if (!stat.open(QFile::ReadOnly))
            return true;
        const QByteArray text = stat.readAll();
        const qsizetype nameEnd = text.lastIndexOf(')');
        return !text.contains("(" + name + ")") || nameEnd < 0 || QByteArrayView("ZX").contains(text.at(nameEnd + 2));
    }

    struct TProcess
    {
        QString Pid;
        QByteArray Name;
        // Whether CAP_NET_RAW, capability 13, is in its effective, permitted or ambient set.
        bool HasRawFrameRight;
    };

    // The process and all that descend from it.
    static QList<TProcess> Tree(qint64 root)
    {
        QMultiHash<QString, QString> children;
        for (const QString& pid : QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs))
        {
            QFile stat("/proc/" + pid + "/stat");
            if (!stat.open(QFile::ReadOnly))
                continue;
            const QByteArray text = stat.readAll();
            children.insert(text.mid(text.lastIndexOf(')') + 4).split(' ').value(0), pid);
        }
        QList<TProcess> tree;
        QStringList next{QString::number(root)};
        while (!next.isEmpty())
        {
            const QString pid = next.takeFirst();
            next += children.values(pid);
            QFile status("/proc/" + pid + "/status");
            if (!status.open(QFile::ReadOnly))
                continue;
            TProcess process{pid, {}, false};
            for (const QByteArray& line : status.readAll().split('\n'))
            {
                if (line.startsWith("Name:"))
                    process.Name = line.mid(5).trimmed();
                else if (line.startsWith("CapEff:") || line.startsWith("CapPrm:") || line.startsWith("CapAmb:"))
                    process.HasRawFrameRight |= (line.mid(7).trimmed().toULongLong(nullptr, 16) >> 13 & 1) != 0;
            }
            tree.append(process);
        }
        return tree;
    }

    // Waits for every process of the run to end, and ends any that a failure left running.
    static void ExpectAllEnded(const QList<TProcess>& run)
    {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        const auto allEnded = [&run] {
            return std::ranges::all_of(run,
                                       [](const TProcess& process) { return HasEnded(process.Pid, process.Name); });
        };
        while (!allEnded() && std::chrono::steady_clock::now() < deadline)
            QThread::msleep(20);
        for (const TProcess& process : run)
        {
            EXPECT_TRUE(HasEnded(process.Pid, process.Name)) << process.Name.toStdString();
            if (!HasEnded(process.Pid, process.Name))
                kill(process.Pid.toInt(), SIGKILL);
        }
    }

    // Waits for the process that was to become the program to end, or to run on as the program, a sleep, which it then
    // ends. An ended one may stay a zombie until whoever inherited it reaps it.
    static void ExpectNoProgramFrom(const QString& pid)
    {
        const auto read = [&](const QString& file) {
            QFile proc("/proc/" + pid + "/" + file);
            return proc.open(QFile::ReadOnly) ? proc.readAll().trimmed() : QByteArray();
        };
        const auto hasEnded = [&] {
            const QByteArray stat = read("stat");
            const qsizetype nameEnd = stat.lastIndexOf(')');
            return nameEnd < 0 || QByteArrayView("ZX").contains(stat.at(nameEnd + 2));
        };
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!hasEnded() && read("comm") != "sleep" && std::chrono::steady_clock::now() < deadline)
            QThread::msleep(20);
        EXPECT_TRUE(hasEnded()) << read("comm").toStdString();
        if (!hasEnded())
            kill(pid.toInt(), SIGKILL);
    }

    struct TRun
    {
        int Status;
        QStringList Output;
        QString Error;
    };

    // The user's command runs as it would through sudo; `session` adds what that sudo kept of the environment.
    void Launch(QProcess& start, const QString& user, const QStringList& session = {}, QStringList command = {})
    {
        if (command.isEmpty())
            command = {Folder.filePath("start"), "-s", "two words"};
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS", "SUDO_USER"})
            environment.remove(name);
        environment.insert("USER", "root");
        environment.insert("LOGNAME", "root");
        environment.insert("USERNAME", "root");
        environment.insert("SHELL", "/bin/root-shell");
        environment.insert("MAIL", "/var/mail/root");
        environment.insert("SUDO_UID", user);
        environment.insert("SUDO_GID", user);
        if (const passwd* entry = getpwuid(user.toUInt()))
            environment.insert("SUDO_USER", entry->pw_name);
        for (const QString& setting : session)
            environment.insert(setting.section('=', 0, 0), setting.section('=', 1));
        start.setProcessEnvironment(environment);
        start.setWorkingDirectory(Folder.path());
        // The runtime root is mounted over /run/user, or where the machine has none, over a /run of its own.
        const QString withRuntimes = "{ [ -d /run/user ] || { mount -n -t tmpfs tmpfs /run && mkdir /run/user; }; } && "
                                     "mount -n --bind \"$1\" /run/user && shift && exec \"$@\"";
        start.start("unshare", QStringList{"--mount", "--propagation", "private", "--", "/bin/sh", "-c", withRuntimes,
                                           "sh", Runtimes.path()} +
                                   command);
    }

    TRun StartAs(const QString& user, const QStringList& session = {}, const QStringList& command = {})
    {
        QProcess start;
        Launch(start, user, session, command);
        EXPECT_TRUE(start.waitForFinished(10'000));
        return {start.exitCode(), QString(start.readAllStandardOutput()).split('\n'),
                QString(start.readAllStandardError())};
    }

    // What the script names the folder as, in the command that gives it back.
    QString Quoted() const { return Folder.path().replace(' ', "\\ "); }

    // The command that starts start through a stand-in for sudo, a process of its own under sudo's name, that runs it
    // as its child and ends with its status.
    QStringList ThroughSudo(const QByteArray& run = "\"$@\" & wait $!\n")
    {
        WriteScript(Tools.filePath("sudo"), run);
        return {Tools.filePath("sudo"), Folder.filePath("start")};
    }

    QTemporaryDir Folder{QDir::tempPath() + "/program folder-XXXXXX"};
    QTemporaryDir Runtimes;
    QTemporaryDir Tools;
    char OwnName[16] = {};
    const passwd* Nobody = getpwuid(65534);
};

TEST_F(StartScript, ThroughSudoRunsTheProgramAsTheUserWithTheRawFrameRightAlone)
{
    ASSERT_NE(Nobody, nullptr);
    // CAP_NET_RAW is capability 13.
    const TRun run = StartAs("65534");
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Output.mid(0, 5).join(' '), "65534 65534 CapEff:\t0000000000002000 CapAmb:\t0000000000002000 " +
                                                  QString(Nobody->pw_dir) + "|" + Nobody->pw_shell + "|-s|two words|");

    // Root owns the whole folder, and the user is told so before the program starts.
    EXPECT_THAT(
        run.Error.toStdString(),
        testing::AllOf(testing::StartsWith("Root owns 3 of the files and folders in " + Folder.path().toStdString() +
                                           ", which Trevalon, running as nobody, cannot change:\n"),
                       testing::HasSubstr("\n    start\n"), testing::HasSubstr("\n    trevalon\n"),
                       testing::EndsWith("\n    sudo chown -R nobody: " + Quoted().toStdString() + "\n")));

    // One that no user has is not run as root instead, and is told why.
    uid_t unknown = 54321;
    while (getpwuid(unknown))
        ++unknown;
    const TRun stranger = StartAs(QString::number(unknown));
    EXPECT_NE(stranger.Status, 0);
    EXPECT_EQ(stranger.Output.join(""), "");
    EXPECT_THAT(stranger.Error.toStdString(), testing::HasSubstr(std::to_string(unknown)));
}

// Started by the user, the script asks sudo to run itself, and so goes the same way as through sudo.
TEST_F(StartScript, ByTheUserItAsksSudoForItselfAndTheProgramHasTheUsersNames)
{
    QTemporaryDir tools;
    AllowOthersIn(tools.path());
    WriteScript(tools.filePath("sudo"), "printf '%s\\0' \"$@\" >&2\n");
    QProcess user;
    user.setWorkingDirectory(Folder.path());
    user.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", "env",
                           "PATH=" + tools.path() + ":/usr/bin:/bin", "./start", "-s", "two words"});
    ASSERT_TRUE(user.waitForFinished(10'000));
    QStringList asked = QString(user.readAllStandardError()).split(QChar(0));
    ASSERT_EQ(asked.takeLast(), "");
    ASSERT_FALSE(asked.isEmpty());
    // As root by name, whatever user a sudoers default names.
    EXPECT_EQ(asked.mid(0, 3), QStringList({"-E", "-u", "root"}));
    asked = asked.mid(3);
    EXPECT_EQ(asked, QStringList({Folder.filePath("start"), "-s", "two words"}));

    const TRun run = StartAs("65534", {}, asked);
    EXPECT_EQ(run.Output.value(0), "65534");
    EXPECT_EQ(run.Output.value(5).section('|', 0, 1), "nobody|nobody");
}

TEST_F(StartScript, ThroughSudoTheProgramHasTheUsersNamesAndSessionAndNoBusOutlivesIt)
{
    const QString standard = Runtimes.filePath("65534");
    MakeSession(standard, 65534);
    QTemporaryDir users, roots;
    MakeSession(users.path(), 65534);
    MakeSession(roots.path(), 0);
    const auto sessionIn = [](const QTemporaryDir& folder) {
        return QStringList{"XDG_RUNTIME_DIR=" + folder.path(),
                           "DBUS_SESSION_BUS_ADDRESS=unix:path=" + folder.filePath("bus") + ",guid=0123"};
    };

    // Plain sudo keeps neither; `sudo -E` keeps the user's own.
    TRun run = StartAs("65534");
    EXPECT_EQ(run.Output.value(5), "nobody|nobody|/run/user/65534|unix:path=/run/user/65534/bus|unset|nobody|");
    EXPECT_EQ(run.Output.value(6), "");
    run = StartAs("65534", sessionIn(users));
    EXPECT_EQ(run.Output.value(5),
              "nobody|nobody|" + users.path() + "|unix:path=" + users.filePath("bus") + ",guid=0123|unset|nobody|");

    // Root's own, and root's mail, do not reach the user; without the user's bus the program gets one of its own that
    // ends with it.
    QDir(standard).removeRecursively();
    run = StartAs("65534", sessionIn(roots));
    EXPECT_EQ(run.Output.value(5).section('|', 0, 2), "nobody|nobody|unset");
    EXPECT_THAT(run.Output.value(5).toStdString(), testing::Not(testing::HasSubstr(roots.path().toStdString())));
    EXPECT_THAT(run.Output.value(5).toStdString(), testing::EndsWith("|unset|nobody|"));
    const QString bus = run.Output.value(6);
    ASSERT_FALSE(bus.isEmpty());
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!HasEnded(bus) && std::chrono::steady_clock::now() < deadline)
        QThread::msleep(20);
    EXPECT_TRUE(HasEnded(bus));

    // What scripts/run has named already, with the whole folder that holds this one, is not named again.
    const QString told = "TREVALON_TOLD_ROOT_FILES=";
    EXPECT_EQ(StartAs("65534", {told + QFileInfo(Folder.path()).path()}).Error, "");
    EXPECT_EQ(StartAs("65534", {told + Folder.path()}).Error, "");
    EXPECT_THAT(StartAs("65534", {told + Folder.path().chopped(1)}).Error.toStdString(),
                testing::StartsWith("Root owns 3 "));

    // Once the user owns the folder again there is nothing to tell.
    QProcess::execute("chown", {"-R", "65534:65534", Folder.path()});
    EXPECT_EQ(StartAs("65534").Error, "");
}

// Through sudo, scripts/run names what root owns in the build folder, builds as the user and starts the built program
// with start, which the user runs, and which so asks sudo for itself again: the files are named once.
TEST_F(StartScript, ThroughSudoTheSourceTreesScriptAndStartNameRootsFilesOnce)
{
    QTemporaryDir source, tools;
    AllowOthersIn(source.path());
    AllowOthersIn(tools.path());
    const QDir tree(source.path());
    for (const char* folder : {"scripts", "resources", "build/release", "build/bin"})
        ASSERT_TRUE(tree.mkpath(folder));
    for (const char* file : {"scripts/run", "scripts/common.sh", "resources/start"})
        ASSERT_TRUE(QFile::copy(SOURCE_FOLDER "/" + QString(file), tree.filePath(file)));
    QFile::copy(Folder.filePath("start"), tree.filePath("build/bin/start"));
    QFile::copy(Folder.filePath("trevalon"), tree.filePath("build/bin/trevalon"));
    for (const char* file : {"packages.txt", "build/release/build.ninja"})
        EXPECT_TRUE(QFile(tree.filePath(file)).open(QFile::WriteOnly));
    // Building is not what is tried here; sudo tells what it was asked, and what it keeps of the environment for -E.
    WriteScript(tools.filePath("cmake"), "");
    WriteScript(tools.filePath("sudo"), "printf '%s\\0' \"$TREVALON_TOLD_ROOT_FILES\" \"$@\"\n");

    const TRun run = StartAs("65534", {"DISPLAY=:9", "PATH=" + tools.path() + ":/usr/bin:/bin"},
                             {tree.filePath("scripts/run"), "-s", "two words"});
    EXPECT_THAT(run.Error.toStdString(),
                testing::StartsWith("Root owns 6 of the files and folders in " + tree.filePath("build").toStdString()));
    EXPECT_THAT(run.Error.toStdString(), testing::HasSubstr("\n    bin/start\n"));
    QStringList asked = run.Output.mid(1).join('\n').split(QChar(0));
    ASSERT_EQ(asked.size(), 8) << run.Output.join('\n').toStdString();
    EXPECT_EQ(asked.mid(1, 3), QStringList({"-E", "-u", "root"}));
    EXPECT_EQ(asked.mid(4, 3), QStringList({tree.filePath("build/bin/start"), "-s", "two words"}));

    const TRun started = StartAs("65534", {"TREVALON_TOLD_ROOT_FILES=" + asked[0]}, asked.mid(4, 3));
    EXPECT_EQ(started.Output.value(0), "65534");
    EXPECT_EQ(started.Error, "");
}

// A launcher, a supervisor or `kill` signals start's process: that ends the whole run, whichever bus the program has.
// While it runs, only the program holds the raw-frame right; a bus daemon started for it would hand that right on to
// every service that it starts.
TEST_F(StartScript, ThroughSudoASignalToStartEndsTheWholeRunAndOnlyTheProgramHoldsTheRawFrameRight)
{
    WriteScript(Folder.filePath("trevalon"), "echo $$ \"${DBUS_SESSION_BUS_ADDRESS-unset}\"\nexec sleep 60\n");
    for (const bool usersBus : {false, true})
    {
        if (usersBus)
            MakeSession(Runtimes.filePath("65534"), 65534);
        for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        {
            SCOPED_TRACE(testing::Message() << "user's bus " << usersBus << ", signal " << signal);
            QProcess start;
            Launch(start, "65534");
            const auto deadline = std::chrono::steady_clock::now() + 10s;
            while (!start.canReadLine() && start.state() != QProcess::NotRunning &&
                   std::chrono::steady_clock::now() < deadline)
                start.waitForReadyRead(100);
            const QStringList program = QString(start.readLine()).trimmed().split(' ');
            ASSERT_EQ(program.size(), 2) << start.readAllStandardError().toStdString();
            EXPECT_EQ(program[1].startsWith("unix:path=/run/user/65534/"), usersBus);

            const QList<TProcess> run = Tree(start.processId());
            QStringList holders;
            QByteArrayList names;
            for (const TProcess& process : run)
            {
                if (process.HasRawFrameRight)
                    holders.append(process.Pid);
                names.append(process.Name);
            }
            EXPECT_EQ(holders, QStringList{program[0]});
            EXPECT_EQ(names.contains("dbus-daemon"), !usersBus);

            kill(static_cast<pid_t>(start.processId()), signal);
            EXPECT_TRUE(start.waitForFinished(2'000));
            // As the program ends by it, start does.
            EXPECT_EQ(start.exitStatus(), QProcess::CrashExit);
            EXPECT_EQ(start.exitCode(), signal);
            ExpectAllEnded(run);
        }
    }
}

// sudo stays the parent of what it starts. Killed outright, it can pass on no signal: the program ends all the same,
// as by a TERM, and nothing of the run keeps the raw-frame right under init.
TEST_F(StartScript, ThroughSudoTheProgramEndsWhenSudoIsKilled)
{
    WriteScript(Folder.filePath("trevalon"), "echo $$\nexec sleep 60\n");
    QProcess sudo;
    Launch(sudo, "65534", {}, ThroughSudo());
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!sudo.canReadLine() && sudo.state() != QProcess::NotRunning && std::chrono::steady_clock::now() < deadline)
        sudo.waitForReadyRead(100);
    const QString program = QString(sudo.readLine()).trimmed();
    ASSERT_FALSE(program.isEmpty()) << sudo.readAllStandardError().toStdString();
    // Once it is the sleep, the program keeps its name until it ends.
    const auto nameOf = [&] {
        QFile comm("/proc/" + program + "/comm");
        return comm.open(QFile::ReadOnly) ? comm.readAll().trimmed() : QByteArray();
    };
    while (nameOf() != "sleep" && std::chrono::steady_clock::now() < deadline)
        QThread::msleep(20);
    ASSERT_EQ(nameOf(), "sleep");
    const QList<TProcess> run = Tree(sudo.processId());
    ASSERT_TRUE(std::ranges::any_of(run, [&](const TProcess& process) { return process.Pid == program; }));

    kill(static_cast<pid_t>(sudo.processId()), SIGKILL);
    EXPECT_TRUE(sudo.waitForFinished(2'000));
    ExpectAllEnded(run);
}

// sudo may be killed while start still prepares the run, before the signal that would end the program is armed: the
// program does not start then, and nothing of the run is left.
TEST_F(StartScript, ThroughSudoNoProgramStartsWhenSudoIsKilledBeforeTheSignalIsArmed)
{
    WriteScript(Folder.filePath("trevalon"), "exec sleep 60\n");
    QTemporaryDir tools;
    AllowOthersIn(tools.path());
    // A stand-in for setpriv that names the process that is to become the program, and waits for sudo to go first.
    WriteScript(tools.filePath("setpriv"), "case \"$*\" in *--ambient-caps=*)\n"
                                           "  echo $$\n"
                                           "  for i in $(seq 1000); do\n"
                                           "    read -r _ _ _ parent _ < /proc/$$/stat\n"
                                           "    [ \"$parent\" = \"$PPID\" ] || break\n"
                                           "    sleep 0.01\n"
                                           "  done;;\n"
                                           "esac\n"
                                           "exec /usr/bin/setpriv \"$@\"\n");
    QProcess sudo;
    Launch(sudo, "65534", {"PATH=" + tools.path() + ":/usr/bin:/bin"}, ThroughSudo());
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!sudo.canReadLine() && sudo.state() != QProcess::NotRunning && std::chrono::steady_clock::now() < deadline)
        sudo.waitForReadyRead(100);
    const QString program = QString(sudo.readLine()).trimmed();
    ASSERT_FALSE(program.isEmpty()) << sudo.readAllStandardError().toStdString();
    const QList<TProcess> run = Tree(sudo.processId());

    kill(static_cast<pid_t>(sudo.processId()), SIGKILL);
    EXPECT_TRUE(sudo.waitForFinished(2'000));
    ExpectNoProgramFrom(program);
    ExpectAllEnded(run);
}

// sudo may be killed before start's shell begins, which then reads the process that took it in as its parent: that
// one is not sudo, and nothing starts either.
TEST_F(StartScript, ThroughSudoNoProgramStartsWhenSudoIsKilledBeforeStartBegins)
{
    WriteScript(Folder.filePath("trevalon"), "exec sleep 60\n");
    QProcess sudo;
    // Its child names itself, and becomes start only once sudo is gone; writing to the pipes that were sudo's, whose
    // reader is gone too, would end start.
    Launch(sudo, "65534", {},
           ThroughSudo("(\n"
                       "  read -r self _ < /proc/self/stat\n"
                       "  echo \"$self\"\n"
                       "  for i in $(seq 6000); do\n"
                       "    read -r _ _ _ parent _ < /proc/self/stat\n"
                       "    [ \"$parent\" = $$ ] || break\n"
                       "    sleep 0.01\n"
                       "  done\n"
                       "  exec \"$@\" >/dev/null 2>&1\n"
                       ") & wait $!\n"));
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!sudo.canReadLine() && sudo.state() != QProcess::NotRunning && std::chrono::steady_clock::now() < deadline)
        sudo.waitForReadyRead(100);
    const QString start = QString(sudo.readLine()).trimmed();
    ASSERT_FALSE(start.isEmpty()) << sudo.readAllStandardError().toStdString();
    const QList<TProcess> run = Tree(sudo.processId());
    ASSERT_TRUE(std::ranges::any_of(run, [&](const TProcess& process) { return process.Pid == start; }));

    kill(static_cast<pid_t>(sudo.processId()), SIGKILL);
    EXPECT_TRUE(sudo.waitForFinished(10'000));
    ExpectNoProgramFrom(start);
    ExpectAllEnded(run);
}

// As sudo's own child the program runs; started by any other process of root's, such as a shell that sudo left with
// the user's id in its environment, nothing starts, and start says why.
TEST_F(StartScript, ThroughSudoOnlySudosOwnChildStartsTheProgram)
{
    ASSERT_NE(Nobody, nullptr);
    TRun run = StartAs("65534", {}, ThroughSudo() + QStringList{"-s", "two words"});
    EXPECT_EQ(run.Status, 0) << run.Error.toStdString();
    EXPECT_EQ(run.Output.mid(0, 5).join(' '), "65534 65534 CapEff:\t0000000000002000 CapAmb:\t0000000000002000 " +
                                                  QString(Nobody->pw_dir) + "|" + Nobody->pw_shell + "|-s|two words|");

    run = StartAs("65534", {}, {"/bin/sh", "-c", "\"$@\" & wait $!", "sh", Folder.filePath("start")});
    EXPECT_NE(run.Status, 0);
    EXPECT_EQ(run.Output.join(""), "");
    EXPECT_THAT(run.Error.toStdString(), testing::HasSubstr("the parent of start is sh: run start as that user."));
}
