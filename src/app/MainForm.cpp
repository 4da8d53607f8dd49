#include "app/MainForm.h"

#include "app/fleet/DeviceCommands.h"
#include "netutil/AtomicFile.h"
#include "ui/Messages.h"
#include "ui/ProgramFolder.h"
#include "ui/Text.h"

#include <QCloseEvent>
#include <QSplitter>
#include <QStatusBar>

using namespace Intp;

namespace
{

constexpr TDuration StartMinimizedDelay{501};
// Two seconds of requests at the slowest pace, well within the time that a poll may take.
constexpr size_t LongBacklog = 2000;

// Devices may share an IP address, so the one that the request names decides. Only a Find names none.
TMacAddr DestinationMac(uint32_t ip, TBytes datagram)
{
    if (ip == BroadcastIp)
        return TMacAddr::Broadcast();
    TReader in(datagram);
    TPacketHeader header;
    header.Decode(in);
    if (!header.Mac.IsZero())
        return header.Mac;
    const TDevice* device = FindDeviceByIp(ip);
    return device ? device->GetMac() : TMacAddr::Broadcast();
}

void ShowTransportError(const std::string& text, const std::string& detail)
{
    Ui::ShowError(QString::fromStdString(text), QString::fromStdString(detail));
}

} // namespace

TMainForm::TMainForm()
    : m_Transport(ShowTransportError),
      m_AutoLogout(m_Settings, [this] { return GetAllDevices(); }),
      m_Results(
          m_AutoLogout, [this] { return m_Tree.Model().DeviceCount(); },
          [this](std::string_view text) { ShowNotice(text); }),
      m_FindHook(*this)
{
    SetLinuxLoginKey(m_Settings.LinuxLogin);
    SetModuleCallback(this);
    SetDeviceCallback(&m_Tree);
    SetSessionCallback(this);
    m_Transport.OnLeft([this](TTicket first, TTicket last) { OnLeft(first, last); });
    m_Tree.OnPostDone = [this](TDevice& device) { m_Results.NoteChange(device); };

    LayOut();
    BindActions();
    // A poll that came while the last one still waits to be sent would only lengthen the queue, before a Find too.
    m_Pages.Create(m_Settings, m_FindHook, [this] { return m_Transport.Backlog() >= LongBacklog; });
    m_Tree.View().expandAll();
    SelectPage({});
}

TMainForm::~TMainForm()
{
    m_Transport.Stop();
    SetDeviceCallback(nullptr);
    m_Pages.Destroy();
    SetSessionCallback(nullptr);
    DeleteAllDevices();
    SetModuleCallback(nullptr);
}

bool TMainForm::Start()
{
    // Writes into the program folder clear it as well, but it may see none in this run.
    TAtomicFile::RemoveLeftovers(Ui::ProgramFolder().toStdString());
    try
    {
        m_Transport.Start({.Port = static_cast<uint16_t>(m_Settings.Port), .SendSleepTime = m_Settings.SendSleepTime});
        m_Pages.StartSyslogCapture();
    }
    catch (const std::exception&)
    {
        Ui::ShowErrorAndWait("Cannot bind 1638 port,the program will be closed");
        return false;
    }

    showMaximized();
    if (m_Settings.StartLoad)
        m_DeviceLists.LoadDefault();
    if (m_Settings.StartMinimized)
        m_StartMiniTime.StartOnce(StartMinimizedDelay);
    return true;
}

void TMainForm::LayOut()
{
    auto* splitter = new QSplitter;
    splitter->addWidget(&m_Tree);
    splitter->addWidget(&m_FuncPages);
    splitter->setChildrenCollapsible(false);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({440, 960});
    setCentralWidget(splitter);
    setStatusBar(new QStatusBar);
    setWindowTitle(Ui::ProductName);
    setContextMenuPolicy(Qt::NoContextMenu);
    resize(1400, 860);

    Ui::TTreeView& tree = m_Tree.View();
    tree.setFocus();
    tree.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&tree, &QWidget::customContextMenuRequested, this,
            [this, &tree](QPoint place) { m_Actions.TreePopup().popup(tree.viewport()->mapToGlobal(place)); });
}

void TMainForm::BindActions()
{
    using enum TMainAction;
    m_Actions.Bind(Discovery, [this] { EventOnDiscoveryExecute(); });
    m_Actions.Bind(Filter, [this] { EventOnFilterExecute(); });
    m_Actions.Bind(Login, DeviceCommands::LoginCurrent);
    m_Actions.Bind(LoginAll, DeviceCommands::LoginAll);
    m_Actions.Bind(Logout, DeviceCommands::LogoutCurrent);
    m_Actions.Bind(LogoutAll, DeviceCommands::LogoutAll);
    m_Actions.Bind(AutoLogout, m_Settings.AutoLogout);
    m_Actions.Bind(Reboot, DeviceCommands::RebootSelected);
    m_Actions.Bind(OpenWeb, DeviceCommands::OpenWebOfSelected);
    m_Actions.Bind(ClearState, DeviceCommands::ClearStateOfAll);
    m_Actions.Bind(Refresh, [this] { m_Pages.Refresh(true); });
    m_Actions.Bind(RefreshAll, [this] { m_Pages.Refresh(false); });
    m_Actions.Bind(SelectAllDevices, [this] { m_Tree.SelectAllDevices(); });
    m_Actions.Bind(Restore, [this] { BringToFront(); });
    m_Actions.Bind(Exit, [this] { close(); });
    m_Actions.Bind(LoadDevices, [this] { m_DeviceLists.Load(); });
    m_Actions.Bind(ImportDevices, [this] { m_DeviceLists.Import(); });
    m_Actions.Bind(SaveDevices, [this] { m_DeviceLists.Save(); });
    m_Actions.Bind(SaveDefaultDevices, [this] { m_DeviceLists.SaveDefault(); });
    m_Actions.Bind(SystemConfig, [this] { m_SystemConfigForm.exec(); });
    m_Actions.Bind(About, [this] { m_AboutForm.open(); });
}

TDeviceListCommands::THost TMainForm::DeviceListHost()
{
    return {
        .ListedDevices = [this] { return GetAllDevices(); },
        .SelectRoot = [this] { return SelectPage({}); },
        .ExpectDevices = [this](bool clearList) { ExpectDevices(clearList); },
        .PushReply = [this](uint32_t ip, const std::vector<uint8_t>& reply) { m_Transport.PushReply(ip, reply); },
    };
}

std::optional<TCredentials> TMainForm::PromptLogin()
{
    TCredentials credentials;
    if (!m_LoginForm.Prompt(credentials.User, credentials.Password))
        return std::nullopt;
    return credentials;
}

TTicket TMainForm::SendPacket(uint32_t ip, TBytes datagram, std::string_view name, TAsker asker)
{
    if (name.find("Reboot") != name.npos)
        m_Pages.MarkScanForReload();

    // Devices that have never answered must not crowd out those that do, so behind a long backlog only the first of
    // the station's own requests goes out. The others time out like lost ones. What the operator asked for waits.
    const TMacAddr mac = DestinationMac(ip, datagram);
    const TDevice* const device = GetDevice(mac);
    if (asker == TAsker::Station && device && device->OwesFirstAnswer() && m_Transport.Backlog() >= LongBacklog)
        return 0;
    return m_Transport.Send(ip, mac, datagram, asker);
}

void TMainForm::ReportResult(const TResult& result)
{
    if (!m_Results.Apply(result))
        return;
    m_Tree.NotifyPage(result.Device(), result.Command, result.Status);
    if (result.Owner)
        result.Owner->OnResult(result);
}

void TMainForm::ShowNotice(std::string_view text)
{
    m_Tray.RestoreWindowIfMinimized();
    Ui::ShowMessage(Ui::FromDevice(text));
}

// To clear the list the root must be selected. The tree is emptied in one step, as node by node takes seconds.
void TMainForm::ExpectDevices(bool clearList)
{
    m_Pages.ExpectDevices(clearList);
    if (clearList)
    {
        m_Tree.Model().RemoveAllDevices();
        DeleteAllDevices();
    }
    m_FindHook.ExpectDevices();
}

void TMainForm::EventOnDiscoveryExecute()
{
    if (!SelectPage({}))
        return Ui::ShowMessage("Please wait until the running operation has finished.");

    ExpectDevices(!m_Settings.KeepDevicesOnDiscovery);
    m_FindHook.FindDevices();
}

void TMainForm::EventOnFilterExecute()
{
    if (m_FilterForm.exec() == QDialog::Accepted)
        EventOnDiscoveryExecute();
}

void TMainForm::EventOnSettingsApplied()
{
    m_AutoLogout.RestartCountdown();
    m_Pages.OnSettingsApplied();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    if (m_Results.HasUnsavedChanges() &&
        !Ui::AskOkCancel("Attention : Have not saved into certain switches yet,please save to flash.Press Ok to close "
                         "program,or press Cancel to continue"))
        return event->ignore();

    // An ordinary notice would go with the window before anybody could read it.
    SaveSettings(m_Settings, Ui::ShowErrorAndWait);
    m_Transport.Stop();
    m_Pages.StopSyslogCapture();
    OnClosed();
}
