#include "app/window/Tray.h"

#include "ui/Pictures.h"
#include "ui/Text.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindowStateChangeEvent>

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
    if (IsWindowAway())
        m_Window.setWindowState(m_StateOnScreen);
    m_Window.show();
    m_Window.raise();
    m_Window.activateWindow();

    // A window manager minimises boxes and viewers with their window, and forgets the tie once that is in the tray.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->windowType() == Qt::Dialog && window->isVisible() && window->isMinimized() && !window->isModal())
        {
            window->hide();
            window->showNormal();
        }
}

void TTray::RestoreWindowIfMinimized()
{
    if (IsWindowAway())
        RestoreWindow();
}

bool TTray::IsWindowAway() const
{
    return m_Window.isMinimized() || m_Window.isHidden();
}

bool TTray::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::WindowStateChange || !m_Window.isMinimized())
        return false;

    if (const auto before = static_cast<QWindowStateChangeEvent*>(event)->oldState(); !(before & Qt::WindowMinimized))
        m_StateOnScreen = before;
    // A window cannot be hidden in the middle of its change of state.
    QTimer::singleShot(0, this, [this] {
        // A modal dialog blocks the tray icon too, which would leave no way back.
        if (m_Window.isMinimized() && QSystemTrayIcon::isSystemTrayAvailable() && !QApplication::activeModalWidget())
            m_Window.hide();
    });
    return false;
}
