// The "Status Monitor" page: shows the monitor's rows and passes the operator's commands and settings on.
#pragma once

#include "pages/Module.h"
#include "tools/status/Alarm.h"
#include "tools/status/Redetection.h"

#include <QWidget>

#include <set>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace Ui
{
class TRecordList;
}

class TStatusFrame : public QWidget, public TModule, private Status::TMonitor::TObserver
{
public:
    // The settings are shown as they are now, and changed in place.
    TStatusFrame(TStatusSettings& settings, const TPageSettings& pageSettings, Intp::TWizard& findHook);

    Status::TStatusServer& Server() { return m_Monitor; }

    // A discovery has started or a device list was read.
    void Reset(bool clearList);

    void HoldPollsWhile(std::function<bool()> isBusy) { m_Monitor.HoldPollsWhile(std::move(isBusy)); }
    void HoldPollsWhileSending(std::function<bool()> isSending)
    {
        m_Monitor.HoldPollsWhileSending(std::move(isSending));
    }

    QString GetName() const override { return "Status Monitor"; }
    QWidget* GetControl() override { return this; }
    void Notify(Intp::TDevice* device, uint16_t code, uint16_t param) override;
    bool Leave(bool force) override;
    int Refresh(bool full) override;

private:
    void OnRowAdded() override;
    void OnRowChanged(int index) override;
    void OnRemovingRow(int index) override;
    void OnRemovingAllRows() override;

    void CreateList();
    void RedrawChangedRows();
    void EnableControls();
    void LoadSound();
    void EventOnAlarmClick();
    void EventOnOpenSoundClick();
    void EventOnClearErrorExecute();

    TStatusSettings& m_Settings;
    Status::TMonitor m_Monitor;
    Status::TRedetection m_Redetection;
    Status::TAlarm m_Alarm;
    Intp::TTimer m_DelayBeepTime{[this] { LoadSound(); }};
    std::set<int> m_ChangedRows;
    Intp::TTimer m_Redraw;

    Ui::TRecordList* m_List = nullptr;
    QCheckBox* m_Beep;
    QCheckBox* m_UseSoundFile;
    QLineEdit* m_LocalFile;
    QPushButton* m_OpenSound;
    QPushButton* m_ClearError;
    QPushButton* m_Refresh;
    QAction* m_acClearError = nullptr;
    QAction* m_acRefresh = nullptr;
};
