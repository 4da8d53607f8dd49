#include "app/window/Actions.h"

#include <QMenuBar>
#include <QToolBar>

using Ui::TPicture;
using enum TMainAction;

namespace
{

struct TActionRow
{
    TMainAction Action;
    const char* Caption;
    TPicture Picture;
    const char* Shortcuts = "";
    // On the tool bar and in the tree's pop-up, where it is more than the caption without its mnemonic.
    const char* ButtonCaption = "";
};

constexpr TActionRow ActionRows[] = {
    {Discovery, "&Discovery", TPicture::Discovery},
    {Filter, "Discovery Filter", TPicture::Filter, "Ctrl+F"},
    {Login, "Login", TPicture::Login},
    {LoginAll, "&Login all", TPicture::Login, "Ctrl+L"},
    {Logout, "Logout", TPicture::Logout},
    {LogoutAll, "Log&out all", TPicture::Logout},
    {AutoLogout, "Auto Logout", TPicture::AutoLogout},
    {Reboot, "Re&boot", TPicture::Reboot, "Ctrl+B"},
    {OpenWeb, "Open &Web", TPicture::Internet, "Ctrl+W"},
    {Refresh, "&Refresh", TPicture::Refresh, "Ctrl+R; F5"},
    {RefreshAll, "Refresh &All", TPicture::RefreshAll},
    {ClearState, "Clear State", TPicture::ClearState, "", "ClearState"},
    {SelectAllDevices, "Select all devices", TPicture::Devices},
    {Restore, "&Restore", TPicture::None},
    {Exit, "E&xit", TPicture::Exit, "Ctrl+X"},
    {LoadDevices, "Load Device", TPicture::Open, "Ctrl+O"},
    {ImportDevices, "Import Device", TPicture::Import, "Ctrl+I"},
    {SaveDevices, "Save Device", TPicture::Save, "Ctrl+S"},
    {SaveDefaultDevices, "Save Default Device", TPicture::SaveDefault, "Ctrl+A"},
    {SystemConfig, "System Config", TPicture::Preference},
    {About, "About", TPicture::About, "F1"},
};

QAction* NewSeparator(QObject* parent)
{
    auto* separator = new QAction(parent);
    separator->setSeparator(true);
    return separator;
}

} // namespace

TActions::TActions(QMainWindow& window) : m_ToolBar(window.addToolBar("Tool bar"))
{
    for (const TActionRow& row : ActionRows)
    {
        QAction* action = m_Actions[row.Action] = new QAction(Ui::Icon(row.Picture), row.Caption, &window);
        action->setIconText(row.ButtonCaption);
        if (*row.Shortcuts)
            action->setShortcuts(QKeySequence::listFromString(row.Shortcuts));
    }

    Fill(*window.menuBar()->addMenu("&Task"), {Discovery, Filter, Separator, LoginAll, LogoutAll, Reboot, OpenWeb,
                                               Separator, Refresh, RefreshAll, ClearState, Separator, Exit});
    Fill(*window.menuBar()->addMenu("&Settings"),
         {LoadDevices, ImportDevices, SaveDevices, SaveDefaultDevices, Separator, SystemConfig});
    Fill(*window.menuBar()->addMenu("&Help"), {About});
    Fill(*m_ToolBar, {Discovery, Filter, Separator, LoginAll, LogoutAll, AutoLogout, Login, Separator, Reboot, OpenWeb,
                      Separator, Refresh, ClearState, RefreshAll, Separator, About});
    Fill(m_TreePopup, {SelectAllDevices, Login, Logout, Reboot, OpenWeb, Separator, Refresh, RefreshAll, ClearState,
                       Separator, Discovery});
    Fill(m_TrayPopup, {About, Separator, Restore, Exit});

    m_ToolBar->setMovable(false);
    m_ToolBar->setIconSize({24, 24});
    m_ToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_ToolBar->toggleViewAction()->setVisible(false);
}

void TActions::Bind(TMainAction action, Ui::THandler handler)
{
    QObject::connect(m_Actions.at(action), &QAction::triggered, Ui::OperatorsHandler(std::move(handler)));
}

void TActions::Bind(TMainAction action, bool& flag)
{
    QAction* button = m_Actions.at(action);
    button->setCheckable(true);
    button->setChecked(flag);
    QObject::connect(button, &QAction::toggled, [&flag](bool down) { flag = down; });
}

void TActions::AddToolButton(const QString& caption, TPicture picture, Ui::THandler handler)
{
    if (!m_EndOfToolButtons)
        m_EndOfToolButtons = m_ToolBar->insertSeparator(m_Actions.at(About));
    auto* action = new QAction(Ui::Icon(picture), caption, m_ToolBar);
    QObject::connect(action, &QAction::triggered, Ui::OperatorsHandler(std::move(handler)));
    m_ToolBar->insertAction(m_EndOfToolButtons, action);
}

void TActions::Fill(QWidget& place, std::initializer_list<TMainAction> actions)
{
    for (const TMainAction id : actions)
    {
        QAction* action = id == Separator ? NewSeparator(&place) : m_Actions.at(id);
        if (&place == &m_TreePopup && id != Separator)
            place.addAction(action->icon(), action->iconText(), action, &QAction::trigger);
        else
            place.addAction(action);
    }
}
