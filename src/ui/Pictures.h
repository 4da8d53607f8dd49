// The program's family of pictures. They are drawings, so each serves at any size.
#pragma once

#include <QIcon>

namespace Ui
{

enum class TPicture
{
    None,

    // Commands of the menus and the tool bar.
    Discovery,
    Filter,
    Login,
    Logout,
    AutoLogout,
    Reboot,
    Internet,
    Refresh,
    RefreshAll,
    ClearState,
    Preference,
    Open,
    Import,
    Save,
    SaveDefault,
    About,
    Exit,

    // Buttons.
    Accept,
    Cancel,
    Add,
    Remove,
    Delete,
    Change,
    Edit,
    Copy,
    Clear,
    Next,
    Previous,
    Backup,
    Restore,
    Firmware,
    MoveRight,
    MoveAllRight,
    MoveLeft,
    MoveAllLeft,
    MoveTop,
    MoveUp,
    MoveDown,
    MoveBottom,

    // States of a row: a transfer, a login or a planned address.
    Running,
    Done,
    DoneWithWarning,
    Failed,
    TimedOut,
    WritingFlash,

    // Severities.
    Information,
    Warning,
    Error,
    Question,

    // States of a device. The adapter pictures are for one that answers through a card of this computer.
    Device,
    DeviceLogin,
    DeviceWarning,
    DeviceLoginWarning,
    Adapter,
    AdapterLogin,
    AdapterWarning,
    AdapterLoginWarning,
    DeviceOffline,
    DeviceLoginOk,
    DeviceLoginError,
    DeviceLoginTimer,

    // Nodes of the trees.
    Root,
    Devices,
    Monitor,
    Scan,
    Syslog,
    Folder,
    Page,
    Wizard,
    WizardIp,
    WizardFirmware,
    WizardBackup,
    WizardRestore,
    WizardRing,

    // Large pictures; the logo is four times as wide as high.
    WizardLarge,
    Program,
    Logo,
};

// A null icon for None.
QIcon Icon(TPicture picture);

} // namespace Ui
