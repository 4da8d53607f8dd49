// Everything that "Setting.ini" holds, as typed values, and the reading and writing of that file.
#pragma once

#include "pages/PageSettings.h"
#include "protocol/sessions/Login.h"
#include "tools/ToolSettings.h"
#include "ui/Messages.h"

#include <filesystem>

// The initial values are the defaults. The main window owns the one live object; controls bind to its fields.
struct TSettings
{
    static constexpr int MinAutoLogoutTime = 30;
    static constexpr int MaxAutoLogoutTime = 300;
    static constexpr int MinPort = 1;
    static constexpr int MaxPort = 65535;

    TStatusSettings Status;
    TSyslogSettings Syslog;
    TScanSettings Scan;
    TPageSettings Pages;

    bool AutoLogout = true;
    int AutoLogoutTime = 300; // seconds
    bool StartLoad = false;   // load the default device list at start
    bool StartMinimized = false;
    bool RunAtStartup = false;
    bool KeepDevicesOnDiscovery = false;

    // The transport takes these three when it starts.
    int Port = 1638;
    int ReceiveSleepTime = 0;
    int SendSleepTime = 0;

    // For Intp::SetLinuxLoginKey.
    Intp::TLinuxLoginKey LinuxLogin;
};

// "Setting.ini" in the program folder.
std::filesystem::path SettingsPath();

// A key that is missing or bad keeps its default.
TSettings LoadSettings();

// Keeps every line that is not the program's to write. On failure the old file stays and the operator is told.
bool SaveSettings(const TSettings& settings, decltype(Ui::ShowError) showError = Ui::ShowError);

// "runwinstart" as the entry reads it: true unless the file plainly says 0.
bool ReadRunAtStartup();
