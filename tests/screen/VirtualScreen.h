// A display of its own with a session bus and an accessibility bus, for programs that a test works from outside.
//
//     TVirtualScreen screen;
//     program.Start({}, screen.Environment());
//     TScreenOperator(screen).Application("Trevalon");
//
// It needs no display of the caller's, and it ends every process that it started, also those that its buses started.
#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QTemporaryDir>

class TVirtualScreen
{
public:
    // Throws when the X server or a bus does not come up.
    TVirtualScreen();
    ~TVirtualScreen();
    TVirtualScreen(const TVirtualScreen&) = delete;

    // The caller's, with the display and the buses, with folders of the screen's own for the user's settings, caches
    // and data, and with Qt told to speak to assistive technology. HOME stays the caller's, as a program may name
    // things after it that its caller must find, such as a socket.
    QProcessEnvironment Environment() const;
    QDBusConnection AccessibilityBus() const { return QDBusConnection(m_AccessibilityBusName); }

private:
    void Start();
    void EndAll();
    void StartAlone(QProcess& process, const QString& program, const QStringList& arguments);
    QString ReadLine(QProcess& process, const char* what);
    static void End(QProcess& process);

    QTemporaryDir m_Folder; // the runtime folder of the processes that use this screen
    QProcess m_Server;
    QProcess m_SessionBus;
    QString m_Display;
    QString m_SessionBusAddress;
    QString m_SessionBusName;
    QString m_AccessibilityBusName;
};
