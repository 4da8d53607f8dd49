// Entry point of the test programs that run Qt's event loop. They need no display.
#include "support/PrivateNetwork.h"

#include <QApplication>
#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    EnterPrivateNetwork();
    testing::InitGoogleMock(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    const QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
