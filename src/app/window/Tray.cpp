#include "app/window/Tray.h"

#include "ui/Pictures.h"
#include "ui/Text.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

// Qt adds the icon by itself when a tray appears later.
TTray::TTray(QWidget& window, QMenu& popup) : m_Window(window), m_TrayIcon(Ui::Icon(Ui::TPicture::Program))
{
    m_TrayIcon.setToolTip(Ui::ProductName);
    m_TrayIcon.setContextMenu(&popup);
    connect(&m_TrayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Many trays report a double click only as two single ones.
        if (reason == QSystemTrayIcon::DoubleClick || reason == QSystemTrayIcon::Trigger)
            RestoreWindow();
    });
    m_TrayIcon.show();
    window.installEventFilter(this);
}

void TTray::RestoreWindow()
{
    m_Window.setWindowState(m_Window.windowState() & ~Qt::WindowMinimized);
    m_Window.show();
    m_Window.raise();
    m_Window.activateWindow();
}

void TTray::RestoreWindowIfMinimized()
{
    if (m_Window.isMinimized() || m_Window.isHidden())
        RestoreWindow();
}

bool TTray::eventFilter(QObject*, QEvent* event)
{
    // A window cannot be hidden in the middle of its change of state.
    if (event->type() == QEvent::WindowStateChange)
        QTimer::singleShot(0, this, [this] {
            if (m_Window.isMinimized() && QSystemTrayIcon::isSystemTrayAvailable())
                m_Window.hide();
        });
    return false;
}
