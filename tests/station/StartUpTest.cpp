// How the window comes up, and what the operator is told when it cannot.
#include "rig/Program.h"
#include "rig/StationTest.h"

#include <QDialog>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <pthread.h>
#include <pwd.h>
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

// The script that an operator starts the installed program with, beside a stand-in that tells who it runs as.
TEST(StartScript, ThroughSudoRunsTheProgramAsTheUserWithTheRawFrameRightAlone)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can be who sudo starts";
    QTemporaryDir folder;
    QFile(folder.path()).setPermissions(QFile::permissions(folder.path()) | QFile::ExeOther | QFile::ExeGroup);
    QFile::copy(TProgram::BuiltFile("start"), folder.filePath("start"));
    QFile standIn(folder.filePath("trevalon"));
    ASSERT_TRUE(standIn.open(QFile::WriteOnly));
    standIn.write(
        "#!/bin/sh\nid -u; id -g; grep -E '^Cap(Eff|Amb):' /proc/self/status; printf '%s|' \"$HOME\" \"$@\"\n");
    standIn.close();
    standIn.setPermissions(standIn.permissions() | QFile::ExeOther | QFile::ReadOther);

    const auto startAs = [&](const QString& user) {
        QProcess start;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("SUDO_UID", user);
        environment.insert("SUDO_GID", user);
        start.setProcessEnvironment(environment);
        start.start(folder.filePath("start"), {"-s", "two words"});
        EXPECT_TRUE(start.waitForFinished(10'000));
        return std::tuple(start.exitCode(), QString(start.readAllStandardOutput()).simplified(),
                          QString(start.readAllStandardError()));
    };
    // CAP_NET_RAW is capability 13.
    EXPECT_EQ(startAs("65534"),
              std::tuple(0,
                         "65534 65534 CapEff: 0000000000002000 CapAmb: 0000000000002000 " +
                             QString(getpwuid(65534) ? getpwuid(65534)->pw_dir : "/") + "|-s|two words|",
                         QString()));

    // One that no user has is not run as root instead, and is told why.
    uid_t unknown = 54321;
    while (getpwuid(unknown))
        ++unknown;
    const auto [status, output, error] = startAs(QString::number(unknown));
    EXPECT_NE(status, 0);
    EXPECT_EQ(output, "");
    EXPECT_THAT(error.toStdString(), testing::HasSubstr(std::to_string(unknown)));
}
