#include "tools/syslog/SyslogFrame.h"

#include "tools/syslog/Document.h"
#include "tools/syslog/SyslogForm.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Messages.h"
#include "ui/RecordList.h"
#include "ui/Text.h"

#include <QUrl>

using namespace Syslog;
using namespace Ui;

namespace
{

// The list follows the store in steps, so that a burst is not spent on painting.
constexpr std::chrono::milliseconds UpdateDelay{100};
constexpr int ThresholdStep = 100;

void OpenSavedFile()
{
    if (const auto path = ChooseFileToOpen({.Path = TArchive::Folder(), .Filter = "*.xls (*.xls);;All files (*)"}))
        OpenUrl(QUrl::fromLocalFile(*path).toString(QUrl::FullyEncoded));
}

} // namespace

TSyslogFrame::TSyslogFrame(TSyslogSettings& settings)
    : m_Settings(settings), m_Store(settings), m_Num(Label("0")), m_DisabledNote(Heading("Syslog Server Disabled"))
{
    CreateList();
    m_Panel = CreatePanel();
    m_DisabledNote->setAlignment(Qt::AlignCenter);
    Column{Growing(m_Panel), Growing(m_DisabledNote)}.Fill(this);
    m_DisabledNote->hide();

    m_Store.OnAdded = [this] { ScheduleUpdate(); };
    m_Store.OnClearing = [this] {
        m_ListView->Clear();
        ScheduleUpdate();
    };
}

void TSyslogFrame::CreateList()
{
    const std::deque<TSyslogListNode>& all = m_Store.Messages();
    m_ListView = new TRecordList(
        "Syslog messages",
        {
            {"Event ID", "00000", [&all](int i) { return QString::number(all[i].EventId); }},
            {"Facility", GetFacilityName(1), [&all](int i) { return GetFacilityName(all[i].Facility); }},
            {"Severity", "Informational", [&all](int i) { return GetSeverityName(all[i].Severity); }},
            {"Host", "000.000.000.000", [&all](int i) { return IpText(all[i].Address); }},
            {"Date", DateText({2000, 12, 28}), [&all](int i) { return DateText(all[i].ReceiveTime.date()); }},
            {"Time", TimeText({22, 0}), [&all](int i) { return TimeText(all[i].ReceiveTime.time()); }},
            {"Port", "PORT 00", [&all](int i) { return Isolated(ListColumns(all[i].Message).Port); }},
            {"Link State", "Link Down", [&all](int i) { return Isolated(ListColumns(all[i].Message).LinkState); }},
            {"Messages", {}, [&all](int i) { return Isolated(ListColumns(all[i].Message).Text); }},
        },
        TRecordList::TSorting::ByText);
    m_ListView->PictureOf = [&all](int i) { return SeverityPicture(all[i].Severity); };
    m_ListView->OnActivated = [this](int index) { EventOnListViewDblClick(index); };
}

QWidget* TSyslogFrame::CreatePanel()
{
    auto* threshold = new TSpinBox(TSyslogSettings::MinThreshold, TSyslogSettings::MaxThreshold, m_Settings.Threshold);
    threshold->setSingleStep(ThresholdStep);
    // On the way to typing 5000, a threshold of 500 must not start a new file.
    threshold->setKeyboardTracking(false);
    threshold->OnEdited([this, threshold] { m_Settings.Threshold = threshold->value(); });
    QWidget* thresholdRow = Row{"Threshold &Num", threshold}.ToWidget();
    thresholdRow->setEnabled(m_Settings.AutoSave);

    QCheckBox* autoSave = CheckBox("&Auto Save");
    autoSave->setChecked(m_Settings.AutoSave);
    connect(autoSave, &QCheckBox::toggled, this, [this, thresholdRow](bool checked) {
        m_Settings.AutoSave = checked;
        thresholdRow->setEnabled(checked);
    });

    return Column{
        Row{"Num events:", m_Num, Stretch{}, autoSave, thresholdRow},
        Growing(m_ListView),
        Buttons{
            Button("&Open Saved File", TPicture::Open, OpenSavedFile),
            Button("&Save", TPicture::Save, [this] { Save(); }),
            Button("&Clear", TPicture::Clear, [this] { EventOnClearClick(); }),
        },
    }
        .ToWidget();
}

void TSyslogFrame::Notify(Intp::TDevice*, uint16_t, uint16_t)
{
    m_Panel->setVisible(m_Settings.ServerEnabled);
    m_DisabledNote->setVisible(!m_Settings.ServerEnabled);
    show();
}

bool TSyslogFrame::Leave(bool)
{
    hide();
    return true;
}

void TSyslogFrame::OpenViewer(uint32_t address)
{
    NewViewer(address)->show();
}

TSyslogForm* TSyslogFrame::NewViewer(uint32_t address)
{
    auto* viewer = new TSyslogForm(this, m_Store.GetMessages(address, true));
    viewer->setWindowTitle(IpText(address));
    return viewer;
}

void TSyslogFrame::ScheduleUpdate()
{
    if (!m_UpdateTimer.IsRunning())
        m_UpdateTimer.StartOnce(UpdateDelay);
}

void TSyslogFrame::ShowStore()
{
    const int count = int(m_Store.Messages().size());
    m_ListView->GrowTo(count);
    m_Num->setNum(count);
}

bool TSyslogFrame::Save()
{
    const auto path = ChooseFileToSave({.Title = "Save syslog messages to ...",
                                        .Path = "syslog",
                                        .Filter = "Excel file (*.xls);;All files (*)",
                                        .DefaultSuffix = "xls"});
    return path && SaveToFile(m_Store.GetMessages(0, false), *path);
}

void TSyslogFrame::EventOnClearClick()
{
    const TAnswer answer = AskYesNoCancel("Would you like to save these messages?");
    if (answer == TAnswer::No || (answer == TAnswer::Yes && Save()))
    {
        m_Store.Clear();
        ShowStore();
    }
}

void TSyslogFrame::EventOnListViewDblClick(int index)
{
    const TSyslogListNode& message = m_Store.Messages()[size_t(index)];
    TSyslogForm* viewer = NewViewer(message.Address);
    viewer->SelectEvent(message.EventId);
    viewer->show();
}
