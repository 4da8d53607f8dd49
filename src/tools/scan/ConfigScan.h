// Backs up every listed device that has a reference file, one at a time, and compares the two byte for byte.
#pragma once

#include "pages/system/transfer/TransferRunner.h"
#include "tools/scan/ScanFiles.h"
#include "tools/scan/ScanSchedule.h"

#include <QTemporaryDir>

// A device as it was when the rows were built.
struct TScanRow
{
    Intp::TMacAddr Mac;
    Transfer::TDeviceLabel Label;
    int Type = 0;
    QString SystemName = {};
    TReference Reference = {};
    Transfer::TRowStatus Status = {};
};

class TConfigScan
{
public:
    TConfigScan(const TScanSettings& settings, TWallClock clock);

    std::function<void(const TScanRow&)> OnRowChanged;
    // The scan still counts as running.
    std::function<void()> OnDifferent;
    std::function<void()> OnFinished;

    // Keeps each fresh backup as a dated copy beside the references.
    bool AutoBackup = false;

    // None of these three may be called during a scan.
    void List(const Intp::TDeviceList& devices);
    // Looks for each row's file in the source directory, and takes the devices' present names.
    void FindReferences();
    void Start();

    void UpdateVersions(const Intp::TDevice& device);

    const std::vector<TScanRow>& Rows() const { return m_Rows; }
    bool IsRunning() const { return m_Runner.IsRunning(); }
    bool HasSource() const { return Transfer::FolderExists(m_Settings.SourceFolder); }

private:
    Transfer::TStart StartBackup(Intp::TDevice& device, Intp::TWizard& owner);
    Transfer::TRowStatus Judge(const Intp::TDevice& device);
    TScanRow& RowOf(Intp::TMacAddr mac) { return m_Rows[m_Index.at(mac)]; }

    const TScanSettings& m_Settings;
    const TWallClock m_Clock;
    QString m_SourcePath; // where the rows' references were looked for
    std::vector<TScanRow> m_Rows;
    std::unordered_map<Intp::TMacAddr, size_t> m_Index;
    // Configurations hold passwords, so they go into a folder that only this user can enter.
    std::optional<QTemporaryDir> m_Backups;
    Transfer::TRunner m_Runner;
};
