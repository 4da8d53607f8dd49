#include "screen/VirtualScreen.h"

#include <QDBusMessage>
#include <QDBusReply>

#include <csignal>

#include <sys/prctl.h>
#include <unistd.h>

namespace
{

constexpr int StartTime = 10'000;

} // namespace

TVirtualScreen::TVirtualScreen()
{
    if (!m_Folder.isValid())
        throw std::runtime_error("No folder for the screen");
    // A destructor does not run for an object whose constructor throws.
    try
    {
        Start();
    }
    catch (...)
    {
        EndAll();
        throw;
    }
}

void TVirtualScreen::Start()
{
    // Xvfb and the bus write their address on standard output once they listen.
    StartAlone(m_Server, "Xvfb", {"-displayfd", "1", "-screen", "0", "1600x1000x24", "-nolisten", "tcp"});
    m_Display = ':' + ReadLine(m_Server, "Xvfb");

    StartAlone(m_SessionBus, "dbus-daemon",
               {"--session", "--nofork", "--nopidfile", "--address=unix:dir=" + m_Folder.path(), "--print-address=1"});
    m_SessionBusAddress = ReadLine(m_SessionBus, "dbus-daemon");

    m_SessionBusName = "session-" + m_Folder.path();
    const QDBusConnection session = QDBusConnection::connectToBus(m_SessionBusAddress, m_SessionBusName);
    // Asking for the accessibility bus starts it, and a program that starts later finds it there.
    const QDBusReply<QString> address =
        session.call(QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"),
                     QDBus::Block, StartTime);
    if (!address.isValid())
        throw std::runtime_error("No accessibility bus: " + address.error().message().toStdString());
    m_AccessibilityBusName = "a11y-" + m_Folder.path();
    if (!QDBusConnection::connectToBus(address.value(), m_AccessibilityBusName).isConnected())
        throw std::runtime_error("Cannot reach the accessibility bus at " + address.value().toStdString());
}

TVirtualScreen::~TVirtualScreen()
{
    EndAll();
}

void TVirtualScreen::EndAll()
{
    QDBusConnection::disconnectFromBus(m_AccessibilityBusName);
    QDBusConnection::disconnectFromBus(m_SessionBusName);
    End(m_SessionBus);
    End(m_Server);
}

QProcessEnvironment TVirtualScreen::Environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "WAYLAND_DISPLAY", "QT_QPA_PLATFORMTHEME",
                             "XDG_CURRENT_DESKTOP", "SESSION_MANAGER"})
        environment.remove(name);
    // Until they run, the server and the bus have neither.
    if (!m_Display.isEmpty())
        environment.insert("DISPLAY", m_Display);
    if (!m_SessionBusAddress.isEmpty())
        environment.insert("DBUS_SESSION_BUS_ADDRESS", m_SessionBusAddress);
    environment.insert("XDG_RUNTIME_DIR", m_Folder.path());
    // What a program keeps for the user, such as the file dialog's history, stays with the screen and goes with it.
    for (const auto& [name, folder] : {std::pair{"XDG_CONFIG_HOME", "config"}, std::pair{"XDG_CACHE_HOME", "cache"},
                                       std::pair{"XDG_DATA_HOME", "data"}, std::pair{"XDG_STATE_HOME", "state"}})
        environment.insert(name, m_Folder.filePath(folder));
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("QT_ACCESSIBILITY", "1");
    environment.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    return environment;
}

// In a session of its own, so that whatever it starts ends with it. A test killed before it could end the process,
// by a timeout or by Ctrl+C, takes it along.
void TVirtualScreen::StartAlone(QProcess& process, const QString& program, const QStringList& arguments)
{
    process.setProcessEnvironment(Environment());
    process.setStandardErrorFile(QProcess::nullDevice());
    const pid_t test = getpid();
    process.setChildProcessModifier([test] {
        setsid();
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != test)
            _exit(1);
    });
    process.start(program, arguments);
    if (!process.waitForStarted(StartTime))
        throw std::runtime_error("Cannot start " + program.toStdString() + ": " + process.errorString().toStdString());
}

QString TVirtualScreen::ReadLine(QProcess& process, const char* what)
{
    while (!process.canReadLine())
        if (!process.waitForReadyRead(StartTime))
            throw std::runtime_error(std::string(what) + " did not come up");
    return QString::fromUtf8(process.readLine()).trimmed();
}

void TVirtualScreen::End(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    const pid_t group = pid_t(process.processId());
    kill(-group, SIGTERM);
    if (!process.waitForFinished(StartTime))
        kill(-group, SIGKILL);
    process.waitForFinished(StartTime);
    // Helpers of the bus may outlive it for a moment.
    kill(-group, SIGKILL);
}
