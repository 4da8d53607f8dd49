#include "app/MainPages.h"

#include "app/LogFrame.h"
#include "app/ModuleFrame.h"
#include "tools/scan/ScanConfigFrame.h"
#include "tools/status/StatusFrame.h"
#include "tools/syslog/Capture.h"
#include "tools/syslog/SyslogFrame.h"
#include "tools/wizards/WizardFrame.h"
#include "tools/wizards/WizardGroupFwBackup.h"
#include "tools/wizards/WizardGroupFwFrame.h"
#include "tools/wizards/WizardGroupFwRestore.h"
#include "tools/wizards/WizardGroupIpFrame.h"
#include "tools/wizards/WizardGroupRGFrame.h"
#include "ui/Text.h"

using Ui::TPicture;

TMainPages::TMainPages(TMainTree& tree, TPageArea& area, TActions& actions)
    : m_Tree(tree), m_Area(area), m_Actions(actions)
{}

TMainPages::~TMainPages() = default;

void TMainPages::Create(TSettings& settings, TFindHook& findHook, std::function<bool()> isSending)
{
    const TModule* root = Add<TModuleDummy>(nullptr, TPicture::Root, Ui::ProductName);
    m_DevicesPage = Add<TModuleFrame>(root, TPicture::Devices);
    m_Tree.Model().SetDevicesNode(m_Nodes.at(m_DevicesPage));
    m_Tree.OnSelected = [this](const Intp::TDevice* device) { ShowPagesOf(device); };
    m_Tree.OnCurrentLoggedOut = [this] { m_DevicesPage->EventOnTreeChange(); };

    m_StatusPage = Add<TStatusFrame>(root, TPicture::Monitor, settings.Status, settings.Pages, findHook);
    m_StatusPage->HoldPollsWhile([&findHook] { return findHook.IsBusy(); });
    m_StatusPage->HoldPollsWhileSending(std::move(isSending));
    m_ScanPage = Add<TScanConfigFrame>(root, TPicture::Scan, settings.Scan);
    m_SyslogPage = Add<TSyslogFrame>(root, TPicture::Syslog, settings.Syslog);

    const TModule* wizards = Add<TWizardFrame>(root, TPicture::Wizard);
    const TModule* ipWizard = Add<TWizardGroupIpFrame>(wizards, TPicture::WizardIp);
    const TModule* firmwareWizard = Add<TWizardGroupFwFrame>(wizards, TPicture::WizardFirmware);
    Add<TWizardGroupFwBackup>(wizards, TPicture::WizardBackup);
    Add<TWizardGroupFwRestore>(wizards, TPicture::WizardRestore);
    const TModule* ringWizard = Add<TWizardGroupRGFrame>(wizards, TPicture::WizardRing);
    AddButton("Group IP Wizard", ipWizard, TPicture::WizardIp);
    AddButton("Group Firmware Wizard", firmwareWizard, TPicture::WizardFirmware);
    AddButton("Group Kavrin Wizard", ringWizard, TPicture::WizardRing);

    // The log page has no node.
    m_Area.Add(*m_Pages.emplace_back(std::make_unique<TLogFrame>())->GetControl());
}

void TMainPages::Destroy()
{
    StopSyslogCapture();
    m_Tree.GetSelectedPage()->Leave(true);
    m_Tree.View().SelectSilently({});
    while (!m_Pages.empty())
        m_Pages.pop_back();
}

void TMainPages::StartSyslogCapture()
{
    m_SyslogCapture = std::make_unique<Syslog::TCapture>(m_SyslogPage->Store());
}

void TMainPages::StopSyslogCapture()
{
    m_SyslogCapture.reset();
}

Status::TStatusServer* TMainPages::GetStatusServer() const
{
    return m_StatusPage ? &m_StatusPage->Server() : nullptr;
}

Syslog::TSyslogServer* TMainPages::GetSyslogServer() const
{
    return m_SyslogPage;
}

void TMainPages::ExpectDevices(bool clearMonitor)
{
    m_StatusPage->Reset(clearMonitor);
    MarkScanForReload();
}

void TMainPages::MarkScanForReload()
{
    m_ScanPage->RequestReload();
}

void TMainPages::Refresh(bool full)
{
    m_Tree.GetSelectedPage()->Refresh(full);
    m_DevicesPage->EventOnTreeChange();
}

void TMainPages::OnSettingsApplied()
{
    if (m_Tree.GetSelectedPage() == m_SyslogPage)
        m_Tree.NotifyPage(nullptr, ncSelect);
}

TModule* TMainPages::AddPage(std::unique_ptr<TModule> page, const TModule* parent, TPicture picture)
{
    if (QWidget* control = page->GetControl())
        m_Area.Add(*control);
    m_Nodes[page.get()] = m_Tree.Model().AddPage(*page, picture, parent ? m_Nodes.at(parent) : QPersistentModelIndex());
    return m_Pages.emplace_back(std::move(page)).get();
}

void TMainPages::AddButton(const QString& caption, const TModule* page, TPicture picture)
{
    m_Actions.AddToolButton(caption, picture, [this, node = m_Nodes.at(page)] { m_Tree.View().Select(node); });
}

// Between devices of one type the chosen page stays chosen.
void TMainPages::ShowPagesOf(const Intp::TDevice* device)
{
    if (!device)
    {
        m_OfferedType.reset();
        return m_DevicesPage->ClearPageTree();
    }
    if (std::exchange(m_OfferedType, device->GetTypeIndex()) != device->GetTypeIndex())
    {
        m_DevicesPage->BuildPageTree(device);
        m_DevicesPage->Leave(true);
    }
    m_DevicesPage->EventOnTreeChange();
}
