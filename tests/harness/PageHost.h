// Hosts one page on lab devices in memory, and drives it as the main window and the host page would.
//
//     TPageHost host;
//     auto [device, remote] = host.ConnectSelected({.PortNum = 10});
//     QWidget& page = host.Open<TModuleLldp>();
//     Operator::Type(page, "Interval", "45");
//     host.Apply();
#pragma once

#include "pages/Module.h"
#include "pages/ModuleCallback.h"
#include "pages/PageSettings.h"
#include "support/MemoryLab.h"

#include <QWidget>

#include <functional>

class TPageHost : public TMemoryLab, public TModuleCallback, private Intp::TDeviceCallback
{
public:
    TPageHost();
    ~TPageHost() override;

    // Connects a device and adds it to the selection.
    TLabPair ConnectSelected(const Lab::TModel& model = {}, const Lab::TPlace& place = {});
    // The first becomes the current device. An open page is left and entered again.
    void Select(const Intp::TDeviceList& devices);

    // Makes the page, enters it and lets all replies arrive.
    template <class TPage, class... TArguments>
    TPage& Open(TArguments&&... arguments)
    {
        return static_cast<TPage&>(Open(std::make_unique<TPage>(std::forward<TArguments>(arguments)...)));
    }
    TModule& Open(std::unique_ptr<TModule> page);
    // The same for a page that somebody else owns, and destroys before this host.
    void Open(TModule& page);

    // Leaves the page and enters it again; no reply arrives before Settle.
    void Reenter();
    // Clicks a button of the page and lets all replies arrive.
    void Click(const QString& button);
    void Apply() { Click("Apply"); }

    // The commands sent since the last call, in order.
    std::vector<int> TakeCommands();
    // The payloads of one command among the packets in Sent.
    std::vector<TByteVector> Payloads(int command) const;

    QWidget& Window() { return m_Window; }

    void ShowNotice(std::string_view text) override;
    Intp::TDeviceList GetSelectedDevices() const override;
    Intp::TDevice* GetCurrentDevice() const override;
    bool IsInSelectedDevices(const Intp::TDevice* device) const override;
    Intp::TDeviceList GetAllDevices() const override;
    std::optional<Intp::TCredentials> PromptLogin() override
    {
        if (WhileAskedToLogIn)
            WhileAskedToLogIn();
        return LoginAnswer;
    }
    bool SelectPage(const QString& path) override;
    Filter::TFilterServer* GetFilterServer() override { return FilterServer; }
    Status::TStatusServer* GetStatusServer() override { return StatusServer; }
    Syslog::TSyslogServer* GetSyslogServer() override { return SyslogServer; }
    TPageSettings& GetPageSettings() override { return Settings; }

    std::optional<Intp::TCredentials> LoginAnswer;
    // What happens while the operator is being asked for a login.
    std::function<void()> WhileAskedToLogIn;
    QStringList SelectedPaths;
    TPageSettings Settings;
    Filter::TFilterServer* FilterServer = nullptr;
    Status::TStatusServer* StatusServer = nullptr;
    Syslog::TSyslogServer* SyslogServer = nullptr;

private:
    void OnDeviceCreated(Intp::TDevice& device) override { m_All.push_back(device.GetMac()); }
    void OnDeviceDeleted(Intp::TDevice& device) override;
    void OnStateChanged(Intp::TDevice& device, int) override { Notify(&device, ncStateChanged); }
    void OnIpChanged(Intp::TDevice& device) override { Notify(&device, ncIpChanged); }
    void OnTypeChanged(Intp::TDevice& device) override { Notify(&device, ncTypeChanged); }
    void OnNameChanged(Intp::TDevice& device) override { Notify(&device, ncNameChanged); }
    void Notify(Intp::TDevice* device, uint16_t code, uint16_t param = 0);
    void Enter();

    std::vector<Intp::TMacAddr> m_All;
    std::vector<Intp::TMacAddr> m_Selected;
    QWidget m_Window;
    std::unique_ptr<TModule> m_OwnedPage;
    TModule* m_Page = nullptr;
};
