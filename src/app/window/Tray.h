// The tray icon, into which the main window disappears when it is minimised. Without a tray it only minimises.
#pragma once

#include <QSystemTrayIcon>

class TTray : private QObject
{
public:
    TTray(QWidget& window, QMenu& popup);

    // Brings the window back, as it was, and to the front.
    void RestoreWindow();
    void RestoreWindowIfMinimized();

private:
    bool IsWindowAway() const;
    bool eventFilter(QObject*, QEvent* event) override;

    QWidget& m_Window;
    QSystemTrayIcon m_TrayIcon;
    // A window that is off the screen may forget that it was maximised.
    Qt::WindowStates m_StateOnScreen = Qt::WindowMaximized;
};
