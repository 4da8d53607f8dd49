// The commands that keep the device list in files and bring it back without a discovery.
#pragma once

#include "app/settings/Settings.h"
#include "protocol/Device.h"

#include <functional>
#include <vector>

// A loaded device takes the same road as a discovered one: a Find reply is made up for it and queued.
class TDeviceListCommands
{
public:
    // What the commands need of the main window.
    struct THost
    {
        // The devices of the tree, in tree order.
        std::function<Intp::TDeviceList()> ListedDevices;
        // Selects the root of the main tree. False when the selected page refuses to be left.
        std::function<bool()> SelectRoot;
        // Find replies are about to come: resets the status monitor, marks the scan page for a reload and makes the
        // discovery follow-up ready for them.
        std::function<void(bool clearMonitor)> ExpectDevices;
        // Appends a datagram to the packet queue.
        std::function<void(std::uint32_t sourceIp, std::vector<std::uint8_t> datagram)> PushReply;
    };

    TDeviceListCommands(TSettings& settings, THost host);

    void Load() const;
    void Import() const;
    void LoadDefault() const;
    void Save() const;
    void SaveDefault();

private:
    enum class TMode
    {
        Replace,
        Import,
        Startup,
    };

    void Read(const std::filesystem::path& path, TMode mode) const;

    TSettings& m_Settings;
    THost m_Host;
};
