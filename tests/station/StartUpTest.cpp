// How the window comes up, and what the operator is told when it cannot.
#include "rig/StationTest.h"

#include <QDialog>
#include <QFile>

#include <pthread.h>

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
