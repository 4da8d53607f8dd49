#include "ui/Messages.h"
#include "ui/Pictures.h"
#include "ui/TimerDriver.h"
#include "uisupport/Operator.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <gmock/gmock.h>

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
