// The "Scan Devices Configuration" page: shows the scan, and starts it on demand or by its schedule.
#pragma once

#include "pages/Module.h"
#include "tools/scan/ConfigScan.h"
#include "ui/Controls.h"
#include "ui/Table.h"

class QTimeEdit;

class TScanConfigFrame final : public QWidget, public TModule, private Intp::TWizard
{
public:
    // The page writes the operator's choices straight into the settings, which must outlive it.
    explicit TScanConfigFrame(TScanSettings& settings, TWallClock clock = [] { return QDateTime::currentDateTime(); });

    // The listed devices are about to change: the rows are built anew before they are next shown or scanned.
    void RequestReload() { m_Reload = true; }

    QString GetName() const override { return "Scan Devices Configuration"; }
    QWidget* GetControl() override { return this; }
    void Notify(Intp::TDevice* device, uint16_t code, uint16_t param) override;
    bool Leave(bool force) override;
    int Refresh(bool full) override;

private:
    void OnResult(const Intp::TResult& result) override;
    void keyPressEvent(QKeyEvent* event) override;

    void EventOnOpenClick();
    void EventOnScheduleClick();
    void EventOnDifferent();
    bool StartScheduledScan();
    void StartScan();
    void UpdateRows();
    void ShowRows();
    void UpdateControls();

    TScanSettings& m_Settings;
    const TWallClock m_Clock;
    TConfigScan m_Scan;
    TScanSchedule m_Schedule;
    bool m_Reload = false;
    bool m_IsSelected = false;
    bool m_HasDevices = true;

    QLineEdit* m_LocalDir = new QLineEdit;
    QPushButton* m_Open;
    QPushButton* m_ScanNow;
    QCheckBox* m_AutoScan;
    QCheckBox* m_AutoBackup;
    QRadioButton* m_EveryHour;
    QRadioButton* m_EveryDay;
    QTimeEdit* m_BeginTime;
    QLabel* m_LastScan = Ui::Label();
    Ui::TTable* m_ListView;
};
