// What pages and tools may ask of the main window.
#pragma once

#include "protocol/Requests.h"

#include <QString>

struct TPageSettings;

namespace Filter
{
class TFilterServer;
}

namespace Status
{
class TStatusServer;
}

namespace Syslog
{
class TSyslogServer;
}

class TModuleCallback : public Intp::TDeviceSelection
{
public:
    // The device that pages show: the first of the selected ones, or null.
    virtual Intp::TDevice* GetCurrentDevice() const = 0;
    virtual bool IsInSelectedDevices(const Intp::TDevice* device) const = 0;
    bool IsCurrentDevice(const Intp::TDevice* device) const { return device && device == GetCurrentDevice(); }

    // Every listed device in tree order, whatever is selected.
    virtual Intp::TDeviceList GetAllDevices() const = 0;

    // Asks the operator; nothing when cancelled. Devices may come and go meanwhile.
    virtual std::optional<Intp::TCredentials> PromptLogin() = 0;

    // Selects the deepest page of the main tree that a path such as "Wizards/Group IP Setting" names.
    virtual bool SelectPage(const QString& path) = 0;

    virtual Filter::TFilterServer* GetFilterServer() = 0;
    virtual Status::TStatusServer* GetStatusServer() = 0;
    virtual Syslog::TSyslogServer* GetSyslogServer() = 0;
    virtual TPageSettings& GetPageSettings() = 0;
};

// Also gives the protocol layer its device selection.
void SetModuleCallback(TModuleCallback* callback);
TModuleCallback& ModuleCallback();
