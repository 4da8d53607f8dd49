#include "ui/Messages.h"
#include "ui/Pictures.h"
#include "ui/TimerDriver.h"
#include "uisupport/Operator.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <gmock/gmock.h>

#include <chrono>
#include <limits>

#include <sys/wait.h>
#include <unistd.h>

using namespace Ui;
using namespace std::chrono_literals;

namespace
{

std::map<QString, QMessageBox*> OpenBoxes()
{
    std::map<QString, QMessageBox*> boxes;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
            EXPECT_TRUE(boxes.emplace(box->text(), box).second) << "Open twice: " << box->text().toStdString();
    return boxes;
}

std::vector<QMessageBox*> VisibleBoxes()
{
    std::vector<QMessageBox*> boxes;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
            boxes.push_back(box);
    return boxes;
}

} // namespace

TEST(Messages, NoticesNeitherRepeatNorFloodNorGetLost)
{
    QWidget window;
    window.show();
    for (int i = 0; i < 100; ++i)
        ShowMessage(QString("<b>%1").arg(i % 10));
    EXPECT_EQ(OpenBoxes().size(), 4U);

    int read = 0;
    for (; read < 100 && !OpenBoxes().empty(); ++read)
    {
        QMessageBox* box = OpenBoxes().begin()->second;
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        Operator::Click(*box, "OK");
    }
    EXPECT_EQ(read, 10);

    ShowMessage("<b>0");
    EXPECT_EQ(OpenBoxes().size(), 1U);
}

// A further notice adds to an identical one, so it opens beside it, while a plain one still does not open beside
// either. Each box that closes makes room for one box that waits, whichever of the identical ones it is.
TEST(Messages, AFurtherNoticeOpensBesideAnIdenticalOne)
{
    QWidget window;
    window.show();
    ShowFurtherWarning("3 lost");
    ShowWarning("3 lost");
    ShowFurtherWarning("3 lost");
    ShowWarning("3 lost");
    for (const char* text : {"a", "b", "c", "d", "e"})
        ShowMessage(text);
    std::vector<QMessageBox*> boxes = VisibleBoxes();
    ASSERT_EQ(boxes.size(), 4U);
    const auto first = std::ranges::find(boxes, QString("a"), &QMessageBox::text);
    ASSERT_NE(first, boxes.end());
    Operator::Click(**first, "OK");

    QStringList read;
    for (int i = 0; i < 10 && !VisibleBoxes().empty(); ++i)
    {
        ASSERT_LE(VisibleBoxes().size(), 4U) << read.join(", ").toStdString();
        // The identical ones first.
        boxes = VisibleBoxes();
        std::ranges::partition(boxes, [](QMessageBox* box) { return box->text() == "3 lost"; });
        read << boxes.front()->text();
        Operator::Click(*boxes.front(), "OK");
    }
    EXPECT_THAT(read, testing::UnorderedElementsAre("3 lost", "3 lost", "b", "c", "d", "e"));
}

// Only a notice that says the same holds another back. A text may hold any character, so where the text ends and the
// detail begins tells two notices apart even when their characters run alike.
TEST(Messages, NoticesWhoseTextAndDetailRunAlikeAreBothShown)
{
    QWidget window;
    window.show();
    const QChar nul(0);
    ShowWarning(QString("a") + nul + "b", "c");
    ShowWarning("a", QString("b") + nul + "c");
    ShowWarning("a", QString("b") + nul + "c");
    EXPECT_EQ(VisibleBoxes().size(), 2U);
}

// A window that goes takes its boxes, and those that waited for them, with it: none of them holds back the same notice
// later.
TEST(Messages, BoxesThatWentWithTheirWindowHoldNothingBack)
{
    {
        QWidget window;
        window.show();
        for (const char* text : {"a", "b", "c", "d", "e"})
            ShowWarning(text);
        ShowFurtherWarning("f");
        ASSERT_EQ(VisibleBoxes().size(), 4U);
    }
    QWidget window;
    window.show();
    for (const char* text : {"a", "e", "f"})
        ShowWarning(text);
    EXPECT_EQ(VisibleBoxes().size(), 3U);
}

// Boxes that add to others wait their turn while four are open, as many as come. Whether a plain notice is one of them
// costs the same however many wait: the least time of twenty rounds, with a thousand waiting and with a hundred times
// as many, so that a busy machine cannot make the second look dearer than it is.
TEST(Messages, APlainNoticeIsLookedUpAtOnceHoweverManyWait)
{
    QWidget window;
    window.show();
    const auto text = [](int number) { return QString("%1 messages have been dropped incomplete.").arg(number % 7); };
    const auto leastTime = [&] {
        double least = std::numeric_limits<double>::max();
        for (int round = 0; round < 20; ++round)
        {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < 200; ++i)
                ShowWarning(text(i));
            least = std::min(least, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        return least;
    };
    int waiting = 0;
    const auto waitUntil = [&](int count) {
        for (; waiting < count; ++waiting)
            ShowFurtherWarning(text(waiting));
    };
    waitUntil(1'000);
    const double few = leastTime();
    waitUntil(100'000);
    const double many = leastTime();
    EXPECT_LT(many, 10 * few) << few << " s against " << many << " s";
    ASSERT_EQ(VisibleBoxes().size(), 4U);
    // The window's boxes go with it, and nothing is left to wait.
}

// A browser that the opener starts may outlive the program. Holding the program's descriptors, such as the web engine's
// sockets, it would keep the engine's helper processes alive with it.
TEST(Desktop, TheOpenerGetsOnlyTheStandardDescriptors)
{
    const QTemporaryDir folder;
    // Writes the descriptors that it was started with, and its argument, to "listed". It lists them from "sh -c", which
    // holds no script open, and leaves out the one through which the pattern was read, as that is closed by then.
    QFile opener(folder.filePath("xdg-open"));
    ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
    opener.write(R"(#!/bin/sh
exec sh -c 'for fd in /proc/self/fd/*; do [ -e "$fd" ] && echo "${fd##*/}"; done; echo "$1"; mv "$2.part" "$2"' \
    - "$1" "${0%/*}/listed" >"${0%/*}/listed.part"
)");
    opener.close();
    opener.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    // Open, and not meant to be closed on exec.
    int leaked[2] = {};
    ASSERT_EQ(::pipe(leaked), 0);

    const QByteArray path = qgetenv("PATH");
    for (const QString& url : {"http://10.20.1.11", "file:///var/log/plant%20A/syslog.txt"})
    {
        QFile listed(folder.filePath("listed"));
        listed.remove();
        qputenv("PATH", folder.path().toLocal8Bit() + ':' + path);
        OpenUrl(url);
        qputenv("PATH", path);
        ASSERT_TRUE(Operator::WaitFor([&] { return listed.exists(); })) << url.toStdString();
        ASSERT_TRUE(listed.open(QIODevice::ReadOnly));
        EXPECT_THAT(QString(listed.readAll()).split('\n', Qt::SkipEmptyParts),
                    testing::ElementsAre("0", "1", "2", url));
    }
    // The opener is no child of the program, so it leaves no process to be reaped.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    ::close(leaked[0]);
    ::close(leaked[1]);
}

// A desktop without the opener still opens the page, in Qt's own way, as the program did before it had one.
TEST(Desktop, APageOpensWithoutTheOpenerToo)
{
    const QTemporaryDir folder;
    QTextBrowser browser;
    QDesktopServices::setUrlHandler("http", &browser, "setSource");
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", folder.path().toLocal8Bit());
    OpenUrl("http://10.20.1.11");
    qputenv("PATH", path);
    QDesktopServices::unsetUrlHandler("http");
    EXPECT_EQ(browser.source(), QUrl("http://10.20.1.11"));
}

TEST(TimerDriver, TimersGoOnWhileATickWaitsForAnAnswer)
{
    const TTimerDriver driver;
    std::vector<TAnswer> answers;
    Intp::TTimer reply([&] {
        for (const auto& [text, box] : OpenBoxes())
            text == "First?" ? Operator::Click(*box, "No") : QTest::keyClick(box, Qt::Key_Escape);
    });
    Intp::TTimer ask([&] { answers = {AskYesNoCancel("First?"), AskYesNoCancel("Second?")}; });
    ask.StartOnce(1ms);
    reply.Start(20ms);

    ASSERT_TRUE(Operator::WaitFor([&] { return !answers.empty(); }));
    EXPECT_THAT(answers, testing::ElementsAre(TAnswer::No, TAnswer::Cancel));
}

TEST(Pictures, EveryPictureIsDrawnAndNoTwoDeviceStatesLookAlike)
{
    std::vector<QImage> states;
    for (auto picture = TPicture::Discovery; picture <= TPicture::Logo; picture = TPicture(int(picture) + 1))
    {
        const QImage image = Icon(picture).pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(image.isNull()) << int(picture);
        QImage blank = image;
        blank.fill(Qt::transparent);
        EXPECT_NE(image, blank) << int(picture);
        if (picture >= TPicture::Device && picture <= TPicture::DeviceLoginTimer)
        {
            EXPECT_THAT(states, testing::Not(testing::Contains(image))) << int(picture);
            states.push_back(image);
        }
    }
}
