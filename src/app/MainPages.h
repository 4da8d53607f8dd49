// The pages of the main tree, and what the main window tells them whether they are selected or not.
#pragma once

#include "app/fleet/Discovery.h"
#include "app/settings/Settings.h"
#include "app/tree/MainTree.h"
#include "app/window/Actions.h"
#include "app/window/PageArea.h"
#include "pages/ModuleCallback.h"

class TModuleFrame;
class TScanConfigFrame;
class TStatusFrame;
class TSyslogFrame;

namespace Syslog
{
class TCapture;
}

class TMainPages
{
public:
    TMainPages(TMainTree& tree, TPageArea& area, TActions& actions);
    ~TMainPages();

    // Pages may use ModuleCallback() from their constructors to their destructors. While `isSending`, the status
    // monitor's next poll waits.
    void Create(TSettings& settings, TFindHook& findHook, std::function<bool()> isSending);
    void Destroy();

    void StartSyslogCapture();
    void StopSyslogCapture();

    Status::TStatusServer* GetStatusServer() const;
    Syslog::TSyslogServer* GetSyslogServer() const;

    // A discovery or a device list is about to bring devices.
    void ExpectDevices(bool clearMonitor);
    void MarkScanForReload();
    void Refresh(bool full);
    void OnSettingsApplied();

private:
    // Creates a page and its node below that of another.
    template <class TPage, class... TArguments>
    TPage* Add(const TModule* parent, Ui::TPicture picture, TArguments&&... arguments)
    {
        auto page = std::make_unique<TPage>(std::forward<TArguments>(arguments)...);
        return static_cast<TPage*>(AddPage(std::move(page), parent, picture));
    }

    TModule* AddPage(std::unique_ptr<TModule> page, const TModule* parent, Ui::TPicture picture);
    // A tool bar button that selects the page.
    void AddButton(const QString& caption, const TModule* page, Ui::TPicture picture);
    void ShowPagesOf(const Intp::TDevice* device);

    TMainTree& m_Tree;
    TPageArea& m_Area;
    TActions& m_Actions;
    std::vector<std::unique_ptr<TModule>> m_Pages;
    std::map<const TModule*, QPersistentModelIndex> m_Nodes;

    TModuleFrame* m_DevicesPage = nullptr;
    TStatusFrame* m_StatusPage = nullptr;
    TScanConfigFrame* m_ScanPage = nullptr;
    TSyslogFrame* m_SyslogPage = nullptr;
    std::unique_ptr<Syslog::TCapture> m_SyslogCapture;
    // The device type whose pages "Devices" offers.
    std::optional<int> m_OfferedType;
};
