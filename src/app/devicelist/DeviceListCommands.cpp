#include "app/devicelist/DeviceListCommands.h"

#include "app/devicelist/DeviceListFile.h"
#include "app/files/ConfigPrompts.h"
#include "ui/Messages.h"
#include "ui/ProgramFolder.h"

namespace
{

constexpr char ProposedFile[] = "Device.xml";

std::filesystem::path DefaultListPath()
{
    return Ui::ProgramFile("DefaultDevice.xml").toStdString();
}

std::vector<TListedDevice> Describe(const Intp::TDeviceList& devices)
{
    std::vector<TListedDevice> list;
    for (const Intp::TDevice* device : devices)
        list.push_back({device->GetMac(), device->GetTypeId(), device->GetIp()});
    return list;
}

bool IsRegistered(const Intp::TMacAddr& mac)
{
    return Intp::GetDevice(mac) != nullptr;
}

} // namespace

TDeviceListCommands::TDeviceListCommands(TSettings& settings, THost host)
    : m_Settings(settings), m_Host(std::move(host))
{}

void TDeviceListCommands::Load() const
{
    if (const auto path = ChooseConfigToOpen(ProposedFile))
        Read(*path, TMode::Replace);
}

void TDeviceListCommands::Import() const
{
    if (const auto path = ChooseConfigToOpen(ProposedFile))
        Read(*path, TMode::Import);
}

void TDeviceListCommands::LoadDefault() const
{
    Read(DefaultListPath(), TMode::Startup);
}

void TDeviceListCommands::Save() const
{
    const auto path = ChooseConfigToSave(ProposedFile);
    if (path && !WriteDeviceList(*path, Describe(m_Host.ListedDevices())))
        ReportConfigNotSaved();
}

// Either answer saves the list; the question only decides whether it is loaded at start.
void TDeviceListCommands::SaveDefault()
{
    const std::vector<TListedDevice> devices = Describe(m_Host.ListedDevices());
    m_Settings.StartLoad =
        Ui::AskOkCancel("Do you want to open the default topology when you restart this application", "Message");
    SaveSettings(m_Settings);
    if (!WriteDeviceList(DefaultListPath(), devices))
        ReportConfigNotSaved();
}

void TDeviceListCommands::Read(const std::filesystem::path& path, TMode mode) const
{
    // A list that is replaced is deleted before the file's replies arrive; the devices of one that stays take them.
    const auto devices = ReadDeviceList(path, mode == TMode::Replace ? TIsRegistered() : IsRegistered);
    if (!devices)
    {
        ReportConfigNotLoaded();
        return;
    }
    // A page that stays is still working on its devices. Adding others does it no harm, but deleting them would.
    if (!m_Host.SelectRoot() && mode == TMode::Replace)
    {
        Ui::ShowMessage("Please wait until the running operation has finished.");
        return;
    }

    m_Host.ExpectDevices(mode != TMode::Import);
    if (mode == TMode::Replace)
        Intp::DeleteAllDevices();
    for (const TListedDevice& device : *devices)
        m_Host.PushReply(device.Address, MakeFindReply(device));
}
