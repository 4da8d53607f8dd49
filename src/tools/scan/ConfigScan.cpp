#include "tools/scan/ConfigScan.h"

#include "pages/system/transfer/TransferStarts.h"
#include "ui/Text.h"

using namespace Intp;
using namespace Transfer;

TConfigScan::TConfigScan(const TScanSettings& settings, TWallClock clock)
    : m_Settings(settings), m_Clock(std::move(clock))
{
    m_Runner.OnStatus = [this](TMacAddr mac, const TRowStatus& status) {
        RowOf(mac).Status = status;
        OnRowChanged(RowOf(mac));
    };
    m_Runner.OnFinished = [this] { OnFinished(); };
}

void TConfigScan::List(const TDeviceList& devices)
{
    m_Rows.clear();
    m_Index.clear();
    for (const TDevice* device : devices)
    {
        m_Index.emplace(device->GetMac(), m_Rows.size());
        m_Rows.push_back({device->GetMac(), LabelOf(*device, TFirmwareForm::ByType), device->GetType()});
    }
}

void TConfigScan::FindReferences()
{
    m_SourcePath = m_Settings.SourceFolder;
    const TReferenceFolder folder(m_SourcePath);
    for (TScanRow& row : m_Rows)
    {
        if (const TDevice* device = GetDevice(row.Mac))
            row.SystemName = Ui::FromDevice(device->GetName());
        row.Reference = folder.Find(row.Label, row.Type);
    }
}

void TConfigScan::Start()
{
    // Another directory may have been chosen during the last scan.
    if (m_SourcePath != m_Settings.SourceFolder)
        FindReferences();
    // A clean-up of the temporary directory may have taken the last scan's folder.
    if (!m_Backups || !m_Backups->isValid() || !FolderExists(m_Backups->path()))
        m_Backups.emplace();

    std::vector<TMacAddr> devices;
    for (TScanRow& row : m_Rows)
    {
        row.Status.State = TState::Waiting;
        OnRowChanged(row);
        devices.push_back(row.Mac);
    }
    m_Runner.Start(devices, {.Start = std::bind_front(&TConfigScan::StartBackup, this),
                             .KeepAlive = KeepAliveBySettings,
                             .KeepAliveTo = TPolicy::TKeepAliveTo::Everyone,
                             .Outcome = std::bind_front(&TConfigScan::Judge, this)});
}

void TConfigScan::UpdateVersions(const TDevice& device)
{
    if (!m_Index.contains(device.GetMac()))
        return;
    TScanRow& row = RowOf(device.GetMac());
    const TDeviceLabel label = LabelOf(device, TFirmwareForm::ByType);
    row.Label.Kernel = label.Kernel;
    row.Label.Firmware = label.Firmware;
    OnRowChanged(row);
}

TStart TConfigScan::StartBackup(TDevice& device, TWizard& owner)
{
    const TReference& reference = RowOf(device.GetMac()).Reference;
    if (!reference.Exists)
        return Failure(reference.Text);
    if (!m_Backups->isValid())
        return TSessionId{};
    return StartMeasuredDownload(device, owner, m_Backups->filePath(reference.Text), TWithoutLength::Fail);
}

TRowStatus TConfigScan::Judge(const TDevice& device)
{
    const QString name = RowOf(device.GetMac()).Reference.Text;
    const auto backup = ReadConfiguration(m_Backups->filePath(name));
    const auto reference = ReadConfiguration(m_SourcePath + '/' + name);

    TRowStatus verdict{TState::Done, "The Same"};
    if (!backup || !reference)
        verdict = Failure("Disk or File Error");
    else if (*backup != *reference)
    {
        verdict = Failure("Different");
        OnDifferent();
    }
    if (AutoBackup && !(backup && KeepDatedCopy(*backup, m_SourcePath, name, m_Clock())))
        verdict.Text += " (Auto Backup failed)";
    return verdict;
}
