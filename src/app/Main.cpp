// The program's entry. It ends with the status 0 whatever happens: the operator is told of a failure in a box.
#include "app/MainForm.h"
#include "app/ModelTable.h"
#include "app/SingleInstance.h"
#include "platform/Rights.h"
#include "ui/Look.h"
#include "ui/Messages.h"
#include "ui/Text.h"
#include "ui/TimerDriver.h"

#include <QApplication>

#include <cstdio>

namespace
{

void Run()
{
    if (!LoadModelTable("devices.dev"))
        return Ui::ShowErrorAndWait("Load devices.dev error!");
    TSingleInstance instance;
    if (!instance.Claim())
        return;

    const Ui::TTimerDriver timerDriver;
    TMainForm form;
    form.OnClosed = [] { QApplication::exit(); };
    instance.OnCalled([&form] { form.BringToFront(); });
    if (form.Start())
        QApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    Platform::KeepRightsFromChildren();
    const bool startedAtLogOn = argc > 1 && std::string_view(argv[1]) == "-s";

    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    const QApplication application(argc, argv);
    if (startedAtLogOn && !ReadRunAtStartup())
        return 0;
    if (Platform::IsRoot())
        std::fputs(
            "Trevalon is running as root, so the web pages of devices run without the browser's sandbox. Start it "
            "as an ordinary user, through the script \"start\" beside it.\n",
            stderr);

    QApplication::setApplicationName(Ui::ProductName);
    // While the main window is in the tray, any box is the last window.
    QApplication::setQuitOnLastWindowClosed(false);
    Ui::ApplyLook();
    try
    {
        Run();
    }
    catch (const std::exception& error)
    {
        Ui::ShowErrorAndWait(error.what());
    }
    return 0;
}
