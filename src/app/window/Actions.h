// The commands of the main window, and the menus, tool bar and pop-ups in which they stand.
#pragma once

#include "ui/Controls.h"

#include <QMainWindow>
#include <QMenu>

#include <map>

enum class TMainAction
{
    Separator,
    Discovery,
    Filter,
    Login,
    LoginAll,
    Logout,
    LogoutAll,
    AutoLogout,
    Reboot,
    OpenWeb,
    Refresh,
    RefreshAll,
    ClearState,
    SelectAllDevices,
    Restore,
    Exit,
    LoadDevices,
    ImportDevices,
    SaveDevices,
    SaveDefaultDevices,
    SystemConfig,
    About,
};

class TActions
{
public:
    // Gives the window its menu bar and its tool bar.
    explicit TActions(QMainWindow& window);

    void Bind(TMainAction action, Ui::THandler handler);
    // Makes the action a check button that shows and sets the flag.
    void Bind(TMainAction action, bool& flag);

    // Joins the group of buttons before "About".
    void AddToolButton(const QString& caption, Ui::TPicture picture, Ui::THandler handler);

    QMenu& TreePopup() { return m_TreePopup; }
    QMenu& TrayPopup() { return m_TrayPopup; }

private:
    void Fill(QWidget& place, std::initializer_list<TMainAction> actions);

    std::map<TMainAction, QAction*> m_Actions;
    QToolBar* m_ToolBar;
    QAction* m_EndOfToolButtons = nullptr;
    QMenu m_TreePopup;
    QMenu m_TrayPopup;
};
