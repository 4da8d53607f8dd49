#include "tools/status/StatusFrame.h"

#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Messages.h"
#include "ui/RecordList.h"
#include "ui/Text.h"

#include <QAction>
#include <QRegularExpressionValidator>

using namespace Status;
using namespace Ui;

namespace
{

enum TColumnIndex
{
    NumberColumn,
    IpColumn,
    MacColumn,
    ModelColumn,
    TimeColumn,
    StatusColumn,
};

// While the text is no whole number, the last one that was stays in force.
QLineEdit* SecondsEdit(int& seconds)
{
    auto* edit = new QLineEdit(QString::number(seconds));
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance("00000000"));
    QObject::connect(edit, &QLineEdit::textEdited, [edit, &seconds](const QString& text) {
        bool isNumber = false;
        const int value = text.toInt(&isNumber);
        if (!isNumber)
            return;
        seconds = std::max(value, 1);
        if (value < 1)
            edit->setText("1");
    });
    return edit;
}

// A poll pass changes every row within a few seconds; the list is drawn again a few times a second, not for each reply.
constexpr std::chrono::milliseconds RedrawDelay{250};

} // namespace

TStatusFrame::TStatusFrame(TStatusSettings& settings, const TPageSettings& pageSettings, Intp::TWizard& findHook)
    : m_Settings(settings),
      m_Monitor(settings, pageSettings, *this),
      m_Redetection(m_Monitor, findHook),
      m_Alarm(settings, [this] { return m_Monitor.NeedsAlarm(); }),
      m_Redraw([this] { RedrawChangedRows(); }),
      m_Beep(CheckBox({}, [this] { EventOnAlarmClick(); })),
      m_UseSoundFile(CheckBox("&Sound filename defined by user", [this] { EventOnAlarmClick(); })),
      m_LocalFile(Named("Sound file", new QLineEdit(settings.SoundFile))),
      m_OpenSound(Button("Open", TPicture::Open, [this] { EventOnOpenSoundClick(); })),
      m_ClearError(Button("&Delete Selected Devices", TPicture::Delete, [this] { EventOnClearErrorExecute(); })),
      m_Refresh(Button("&Refresh", TPicture::Refresh, [this] { m_Monitor.Poll(); }))
{
    QLineEdit* period = SecondsEdit(settings.Period);
    period->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.]*"), period));
    m_Beep->setChecked(settings.BeepAlarm);
    m_UseSoundFile->setChecked(settings.UseSoundFile);
    m_LocalFile->setReadOnly(true);
    CreateList();

    Column{
        Form{
            {"Query &Period:", Row{period, "sec"}},
            {"Query &Timeout:", Row{SecondsEdit(settings.Timeout), "sec"}},
            {"&Beep Alarm:", Row{m_Beep, m_UseSoundFile, Wide(m_LocalFile), m_OpenSound}},
        },
        Growing(m_List),
        Buttons{
            Button("Redetect The Replaced Error Devices", TPicture::Change, [this] { m_Redetection.Start(); }),
            m_ClearError,
            m_Refresh,
        },
    }
        .Fill(this);
    EnableControls();
}

void TStatusFrame::CreateList()
{
    const std::vector<TListItemData>& rows = m_Monitor.Rows();
    m_List = new TRecordList(
        "Monitored devices",
        {
            {"Beep Alarm", "0000", [&rows](int i) { return QString::number(rows[i].RowNumber); },
             [&rows](int i) { return int64_t{rows[i].RowNumber}; }},
            {"IP", "000.000.000.000", [&rows](int i) { return AddressText(rows[i]); },
             [&rows](int i) { return int64_t{rows[i].FirstIp}; }},
            {"MAC Address", "DD:DD:DD:00:00:00", [&rows](int i) { return MacText(rows[i].Mac.Octets()); }},
            {"Model", {}, [&rows](int i) { return rows[i].Model; }},
            {"Last Reported Time", DateTimeText({{2000, 12, 28}, {22, 0}}),
             [&rows](int i) { return LastReportText(rows[i]); },
             [&rows](int i) { return int64_t{rows[i].LastReport.toMSecsSinceEpoch()}; }},
            {"Status", "Online/power1 fail/port 1,2 fail", [&rows](int i) { return rows[i].Text; }},
        });
    m_List->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_List->PictureOf = [&rows](int i) { return rows[i].TimedOut ? TPicture::Error : TPicture::Devices; };
    m_List->BackgroundOf = [&rows](int i) { return StatusColor(rows[i].StatusBits); };
    m_List->ToolTipOf = [this](int i) {
        return QString("IP Address: %1\nMAC Address: %2\nModel: %3\nLast Reported Time: %4\nStatus: %5")
            .arg(m_List->TextOf(i, IpColumn), m_List->TextOf(i, MacColumn), m_List->TextOf(i, ModelColumn),
                 m_List->TextOf(i, TimeColumn), m_List->TextOf(i, StatusColumn));
    };
    m_List->OnSelectionChanged = [this] { EnableControls(); };

    m_List->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_acClearError = m_List->addAction(Icon(TPicture::Delete), "&Delete Devices", m_ClearError, &QPushButton::click);
    m_acRefresh = m_List->addAction(Icon(TPicture::Refresh), "&Refresh", m_Refresh, &QPushButton::click);
}

void TStatusFrame::Reset(bool clearList)
{
    if (clearList)
        m_Monitor.Clear();
    if (m_Settings.BeepAlarm && m_Settings.UseSoundFile)
        m_DelayBeepTime.StartOnce(std::chrono::seconds(15));
}

void TStatusFrame::Notify(Intp::TDevice*, uint16_t code, uint16_t)
{
    if (code != ncSelect)
        return;
    show();
    LoadSound();
}

bool TStatusFrame::Leave(bool)
{
    hide();
    return true;
}

int TStatusFrame::Refresh(bool)
{
    m_Monitor.Poll();
    return 0;
}

void TStatusFrame::OnRowAdded()
{
    m_List->GrowTo(int(m_Monitor.Rows().size()));
    m_List->Fit(ModelColumn, m_Monitor.Rows().back().Model);
    EnableControls();
}

void TStatusFrame::OnRowChanged(int index)
{
    if (const TListItemData& row = m_Monitor.Rows()[index]; row.StatusBits & sfIpDifferent)
        m_List->Fit(IpColumn, AddressText(row));
    m_ChangedRows.insert(index);
    if (!m_Redraw.IsRunning())
        m_Redraw.StartOnce(RedrawDelay);
}

void TStatusFrame::RedrawChangedRows()
{
    for (const int index : m_ChangedRows)
        m_List->Update(index);
    m_ChangedRows.clear();
}

// A removal draws the list again, and the rows after it move up.
void TStatusFrame::OnRemovingRow(int index)
{
    m_ChangedRows.clear();
    m_List->Remove(index);
    EnableControls();
}

void TStatusFrame::OnRemovingAllRows()
{
    m_ChangedRows.clear();
    m_List->Clear();
    EnableControls();
}

void TStatusFrame::EnableControls()
{
    m_UseSoundFile->setEnabled(m_Settings.BeepAlarm);
    m_LocalFile->setEnabled(m_Settings.UseSoundFile);
    m_OpenSound->setEnabled(m_Settings.UseSoundFile);
    m_Refresh->setEnabled(m_List->RowCount() > 0);
    m_acRefresh->setEnabled(m_List->RowCount() > 0);
    m_ClearError->setEnabled(m_List->SelectedRow().has_value());
    m_acClearError->setEnabled(m_List->SelectedRow().has_value());
}

// The setting names the program's own sound without its folder, also where an earlier run or the operator's choice gave
// the folder, so that it still finds that sound after the program folder has moved; the edit shows the file that plays.
void TStatusFrame::LoadSound()
{
    m_Settings.SoundFile = TAlarm::SoundSetting(m_Settings.SoundFile);
    m_LocalFile->setText(TAlarm::SoundPath(m_Settings.SoundFile));
    m_Alarm.Silence();
}

void TStatusFrame::EventOnAlarmClick()
{
    m_Settings.BeepAlarm = m_Beep->isChecked();
    m_Settings.UseSoundFile = m_UseSoundFile->isChecked();
    m_Alarm.Silence();
    EnableControls();
}

void TStatusFrame::EventOnOpenSoundClick()
{
    const auto path = ChooseFileToOpen({.Path = TAlarm::SoundPath(m_Settings.SoundFile),
                                        .Filter = "(*.mp3;*.wav;*.mid) (*.mp3 *.wav *.mid);;All files (*)"});
    if (!path)
        return;
    m_Settings.SoundFile = *path;
    LoadSound();
}

void TStatusFrame::EventOnClearErrorExecute()
{
    std::vector<Intp::TMacAddr> selected;
    for (const int index : m_List->SelectedRecords())
        selected.push_back(m_Monitor.Rows()[index].Mac);
    m_List->clearSelection();
    for (const Intp::TMacAddr mac : selected)
        m_Monitor.DeleteDevice(mac);
}
