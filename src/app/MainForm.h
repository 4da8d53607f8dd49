// The main window, which wires the program's units together and serves the pages and the protocol layer.
#pragma once

#include "app/MainPages.h"
#include "app/devicelist/DeviceListCommands.h"
#include "app/dialogs/AboutForm.h"
#include "app/dialogs/AutoLogoutForm.h"
#include "app/dialogs/LoginForm.h"
#include "app/filter/FilterForm.h"
#include "app/fleet/Discovery.h"
#include "app/fleet/RefusalNotice.h"
#include "app/fleet/ResultRules.h"
#include "app/window/Tray.h"
#include "protocol/SessionTimers.h"
#include "transport/Transport.h"

// Only one may exist at a time. The model table must be loaded first.
class TMainForm : public QMainWindow, public TModuleCallback, private Intp::TSessionTimers
{
public:
    TMainForm();
    ~TMainForm() override;

    // Opens the adapters and shows the window. False when the program cannot run; the operator has then been told.
    bool Start();
    void BringToFront() { m_Tray.RestoreWindow(); }
    using Intp::TSessionTimers::AwaitsDeparture;

    // The window has closed for good.
    Ui::THandler OnClosed = [] {};

    Intp::TDeviceList GetSelectedDevices() const override { return m_Tree.GetSelectedDevices(); }
    Intp::TDevice* GetCurrentDevice() const override { return m_Tree.GetCurrentDevice(); }
    bool IsInSelectedDevices(const Intp::TDevice* device) const override { return m_Tree.IsSelected(device); }
    Intp::TDeviceList GetAllDevices() const override { return m_Tree.Model().Devices(); }
    std::optional<Intp::TCredentials> PromptLogin() override;
    bool SelectPage(const QString& path) override { return m_Tree.SelectPage(path); }
    Filter::TFilterServer* GetFilterServer() override { return &m_Filter; }
    Status::TStatusServer* GetStatusServer() override { return m_Pages.GetStatusServer(); }
    Syslog::TSyslogServer* GetSyslogServer() override { return m_Pages.GetSyslogServer(); }
    TPageSettings& GetPageSettings() override { return m_Settings.Pages; }

private:
    void LayOut();
    void BindActions();
    TDeviceListCommands::THost DeviceListHost();

    Intp::TTicket SendPacket(uint32_t ip, Intp::TBytes datagram, std::string_view name, Intp::TAsker asker) override;
    bool HasLeft(Intp::TTicket ticket) const override { return m_Transport.HasLeft(ticket); }
    int RequestsPerMillisecond() const override { return std::max(1, m_Settings.SendSleepTime); }
    void ReportResult(const Intp::TResult& result) override;
    void ShowNotice(std::string_view text) override;
    void ExpectDevices(bool clearList);

    void EventOnDiscoveryExecute();
    void EventOnFilterExecute();
    void EventOnSettingsApplied();
    void closeEvent(QCloseEvent* event) override;

    TSettings m_Settings = LoadSettings();
    Filter::TDiscoveryFilter m_Filter;
    TTransport m_Transport;

    TMainTree m_Tree{m_Filter};
    TPageArea m_FuncPages;
    TActions m_Actions{*this};
    TTray m_Tray{*this, m_Actions.TrayPopup()};
    TMainPages m_Pages{m_Tree, m_FuncPages, m_Actions};

    TAutoLogout m_AutoLogout;
    TResultRules m_Results;
    TFindHook m_FindHook;
    TRefusalNotice m_Refusals;
    TDeviceListCommands m_DeviceLists{m_Settings, DeviceListHost()};
    Intp::TTimer m_StartMiniTime{[this] { showMinimized(); }};

    TAboutForm m_AboutForm{this};
    TAutoLogoutForm m_SystemConfigForm{m_Settings, [this] { EventOnSettingsApplied(); }, this};
    TFilterForm m_FilterForm{m_Filter, this};
    TLoginForm m_LoginForm{this};
};
