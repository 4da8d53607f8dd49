// The pages of the main tree, and how each is tied to the rest of the main window.
#pragma once

#include "app/settings/Settings.h"
#include "app/tree/MainTree.h"
#include "app/window/Actions.h"
#include "app/window/PageArea.h"
#include "pages/ModuleCallback.h"

class TMainPages
{
public:
    TMainPages(TMainTree& tree, TPageArea& area, TActions& actions) : m_Tree(tree), m_Area(area), m_Actions(actions) {}
    ~TMainPages() { Destroy(); }

    // Pages may use ModuleCallback() from their constructors to their destructors.
    void Create(TSettings& settings);
    void Destroy();

    Status::TStatusServer* StatusServer = nullptr;
    Syslog::TSyslogServer* SyslogServer = nullptr;

    // What the main window tells pages whether they are selected or not.
    std::function<void(Intp::TDevice&)> OnDeviceFound = [](Intp::TDevice&) {};
    // A discovery or a device list is about to bring devices.
    std::function<void(bool clearList)> ResetMonitor = [](bool) {};
    Ui::THandler MarkScanForReload = [] {};
    // After "Refresh" and "Refresh All".
    Ui::THandler OnRefreshed = [] {};
    // After "Apply" in "System Config".
    Ui::THandler OnSettingsApplied = [] {};
    // With the transport's own threads. Those of a page end with that page.
    Ui::THandler StartThreads = [] {};

private:
    // Creates a page and its node below that of another.
    template <class TPage, class... TArguments>
    TPage& Add(const TModule* parent, Ui::TPicture picture, TArguments&&... arguments)
    {
        auto page = std::make_unique<TPage>(std::forward<TArguments>(arguments)...);
        return static_cast<TPage&>(AddPage(std::move(page), parent, picture));
    }

    TModule& AddPage(std::unique_ptr<TModule> page, const TModule* parent, Ui::TPicture picture);
    // A tool bar button that selects the page.
    void AddButton(const QString& caption, Ui::TPicture picture, const TModule& page);

    TMainTree& m_Tree;
    TPageArea& m_Area;
    TActions& m_Actions;
    std::vector<std::unique_ptr<TModule>> m_Pages;
    std::map<const TModule*, QPersistentModelIndex> m_Nodes;
};
