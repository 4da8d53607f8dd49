#include "tools/scan/ScanConfigFrame.h"

#include "pages/ModuleCallback.h"
#include "protocol/sessions/Basics.h"
#include "ui/Layout.h"
#include "ui/Messages.h"
#include "ui/Text.h"

#include <QKeyEvent>
#include <QTimeEdit>

using namespace Ui;

namespace
{

TRow TableRow(const TScanRow& row)
{
    const Transfer::TDeviceLabel& label = row.Label;
    return TRow{{label.Model, row.Status.Picture()},
                Isolated(row.SystemName),
                label.Kernel,
                label.Firmware,
                label.Ip,
                row.Status.Text,
                row.Reference.Text}
        .WithKey(row.Mac.Octets());
}

} // namespace

TScanConfigFrame::TScanConfigFrame(TScanSettings& settings, TWallClock clock)
    : m_Settings(settings),
      m_Clock(std::move(clock)),
      m_Scan(settings, m_Clock),
      m_Schedule(settings, m_Clock, [this] { return StartScheduledScan(); }),
      m_Open(Button("Source Directory", TPicture::Open, [this] { EventOnOpenClick(); })),
      m_ScanNow(Button("Scan Now", TPicture::Discovery, [this] { StartScan(); })),
      m_AutoScan(CheckBox("Auto Scan", [this] { EventOnScheduleClick(); })),
      m_AutoBackup(CheckBox("Auto Backup", [this] { EventOnScheduleClick(); })),
      m_EveryHour(RadioButton("Every hour", [this] { EventOnScheduleClick(); })),
      m_EveryDay(RadioButton("Every day", [this] { EventOnScheduleClick(); })),
      m_BeginTime(new QTimeEdit(settings.DailyTime)),
      m_ListView(new TTable(
          "Devices", {"Model", "System Name", "Kernel Ver.", "Firmware Ver.", "IP Address", "Status", "Filename"}))
{
    m_Scan.OnRowChanged = [this](const TScanRow& row) {
        m_ListView->SetRow(m_ListView->Find(row.Mac.Octets()).value(), TableRow(row));
    };
    m_Scan.OnDifferent = [this] { EventOnDifferent(); };
    m_Scan.OnFinished = [this] { UpdateControls(); };

    m_LocalDir->setReadOnly(true);
    m_LocalDir->setFocusPolicy(Qt::ClickFocus);
    m_LocalDir->setText(settings.SourceFolder);
    m_AutoScan->setChecked(settings.AutoScan);
    (settings.EveryHour ? m_EveryHour : m_EveryDay)->setChecked(true);
    m_BeginTime->setDisplayFormat("AP hh:mm");
    connect(m_BeginTime, &QTimeEdit::timeChanged, this, [this](QTime time) { m_Settings.DailyTime = time; });

    Column{
        Row{Wide(Named("Path", m_LocalDir)), m_Open, m_ScanNow},
        Row{m_AutoScan, m_AutoBackup, m_EveryHour, m_EveryDay, Named("Daily scan time", m_BeginTime), Stretch{},
            "Last Scan Time:", m_LastScan},
        m_ListView,
    }
        .Fill(this);
    UpdateControls();
}

void TScanConfigFrame::Notify(Intp::TDevice*, uint16_t code, uint16_t)
{
    if (code == Intp::TSessionBasicsReboot::Command)
        RequestReload();
    else if (code != ncSelect && code != ncDeviceRemoved)
        return;

    // During a scan the rows hold its verdicts, which may be why the page is being shown.
    if (!m_Scan.IsRunning())
    {
        UpdateRows();
        m_Schedule.RestartHour();
    }
    m_HasDevices = !ModuleCallback().GetAllDevices().empty();
    m_IsSelected = true;
    UpdateControls();
    show();
}

bool TScanConfigFrame::Leave(bool force)
{
    if (m_Scan.IsRunning() && !force)
        return false;
    m_IsSelected = false;
    hide();
    return true;
}

int TScanConfigFrame::Refresh(bool full)
{
    if (full)
        Intp::QuerySelected<Intp::TSessionBasicsSettingsGet>(this);
    return 0;
}

void TScanConfigFrame::OnResult(const Intp::TResult& result)
{
    if (const Intp::TDevice* device = result.Device())
        m_Scan.UpdateVersions(*device);
}

void TScanConfigFrame::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        (m_Open->hasFocus() ? m_Open : m_ScanNow)->click();
    else
        QWidget::keyPressEvent(event);
}

void TScanConfigFrame::EventOnOpenClick()
{
    const auto folder = ChooseFolder({.Title = "Compared files in ...", .Path = m_Settings.SourceFolder});
    if (!folder)
        return;
    m_Settings.SourceFolder = *folder;
    m_LocalDir->setText(*folder);
    // The schedule may have started a scan while the chooser was open.
    if (!m_Scan.IsRunning())
    {
        m_Scan.FindReferences();
        ShowRows();
    }
    UpdateControls();
}

void TScanConfigFrame::EventOnScheduleClick()
{
    m_Settings.AutoScan = m_AutoScan->isChecked();
    m_Settings.EveryHour = m_EveryHour->isChecked();
    m_Scan.AutoBackup = m_AutoBackup->isChecked();
    if (!m_Scan.IsRunning())
        m_Schedule.RestartHour();
    UpdateControls();
}

void TScanConfigFrame::EventOnDifferent()
{
    if (m_IsSelected)
        return;
    // Through the main window, which first comes back from the tray.
    Intp::SessionCallback().ShowNotice("Scan Configuration Different");
    ModuleCallback().SelectPage(GetName());
}

bool TScanConfigFrame::StartScheduledScan()
{
    if (m_Scan.IsRunning() || !m_Scan.HasSource())
        return false;
    UpdateRows();
    StartScan();
    return true;
}

void TScanConfigFrame::StartScan()
{
    m_Scan.Start();
    m_LastScan->setText(DateTimeText(m_Clock()));
    UpdateControls();
}

void TScanConfigFrame::UpdateRows()
{
    if (std::exchange(m_Reload, false))
        m_Scan.List(ModuleCallback().GetAllDevices());
    if (m_Scan.HasSource())
        m_Scan.FindReferences();
    ShowRows();
}

void TScanConfigFrame::ShowRows()
{
    TRows rows;
    for (const TScanRow& row : m_Scan.Rows())
        rows.push_back(TableRow(row));
    m_ListView->SetRows(std::move(rows));
}

void TScanConfigFrame::UpdateControls()
{
    const bool isIdle = !m_Scan.IsRunning();
    const bool isScheduled = m_Settings.AutoScan || m_Scan.AutoBackup;
    m_LocalDir->setEnabled(isIdle && m_HasDevices);
    m_Open->setEnabled(isIdle && m_HasDevices);
    m_ScanNow->setEnabled(isIdle && m_Scan.HasSource());
    m_AutoBackup->setEnabled(isIdle);
    m_EveryHour->setEnabled(isScheduled);
    m_EveryDay->setEnabled(isScheduled);
    m_BeginTime->setEnabled(isScheduled && isIdle);
    // It also runs while the folder is missing, since a network folder may come back.
    m_Schedule.SetRunning(isScheduled && !m_Settings.SourceFolder.isEmpty());
}
