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

TSyslogFrame::TSyslogFrame(TSyslogSettings& settings, TCapacity capacity)
    : m_Settings(settings),
      m_Store(settings, QDateTime::currentSecsSinceEpoch, capacity),
      m_ViewerLoad(capacity),
      m_Num(Label("0")),
      m_DisabledNote(Heading("Syslog Server Disabled"))
{
    CreateList();
    m_Panel = CreatePanel();
    m_DisabledNote->setAlignment(Qt::AlignCenter);
    Column{Growing(m_Panel), Growing(m_DisabledNote)}.Fill(this);
    m_DisabledNote->hide();

    m_Store.OnAdded = [this] { ScheduleUpdate(); };
    m_Store.OnClearing = [this] {
        m_ListView->Clear();
        m_ListDropped = 0;
        ScheduleUpdate();
    };
}

void TSyslogFrame::CreateList()
{
    const auto text = [this](auto of) {
        return [this, of](int record) {
            const TSyslogListNode* message = MessageOf(record);
            return message ? QString(of(*message)) : QString();
        };
    };
    m_ListView = new TRecordList(
        "Syslog messages",
        {
            {"Event ID", "00000", text([](const auto& m) { return QString::number(m.EventId); })},
            {"Facility", GetFacilityName(1), text([](const auto& m) { return GetFacilityName(m.Facility); })},
            {"Severity", "Informational", text([](const auto& m) { return GetSeverityName(m.Severity); })},
            {"Host", "000.000.000.000", text([](const auto& m) { return IpText(m.Address); })},
            {"Date", DateText({2000, 12, 28}), text([](const auto& m) { return DateText(m.ReceiveTime.date()); })},
            {"Time", TimeText({22, 0}), text([](const auto& m) { return TimeText(m.ReceiveTime.time()); })},
            {"Port", "PORT 00", text([](const auto& m) { return Isolated(ListColumns(m.Message).Port); })},
            {"Link State", "Link Down", text([](const auto& m) { return Isolated(ListColumns(m.Message).LinkState); })},
            {"Messages",
             {},
             text([](const auto& m) { return Isolated(ListColumns(m.Message).Text); }),
             // Points into the message, so that sorting long messages copies none of them.
             [this](int record) {
                 const TSyslogListNode* message = MessageOf(record);
                 const QStringView text = message ? ListText(message->Message) : QStringView();
                 return TRecordList::TSortKey(QString::fromRawData(text.data(), text.size()));
             }},
        },
        TRecordList::TSorting::ByText);
    m_ListView->PictureOf = [this](int record) {
        const TSyslogListNode* message = MessageOf(record);
        return message ? SeverityPicture(message->Severity) : TPicture::None;
    };
    m_ListView->OnActivated = [this](int index) { EventOnListViewDblClick(index); };
}

// The list lets go of dropped messages in steps, as it takes on new ones.
const TSyslogListNode* TSyslogFrame::MessageOf(int record) const
{
    const int64_t index = record - (m_Store.Dropped() - m_ListDropped);
    return index < 0 ? nullptr : &m_Store.Messages()[size_t(index)];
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
    TMessageList messages = m_Store.GetMessages(address, true);
    const size_t count = messages.size();
    size_t bytes = 0;
    for (const TSyslogListNode& message : messages)
        bytes += Footprint(message);

    // Windows that the operator has closed have let go of their copies.
    std::erase_if(m_Viewers, [this](const TViewer& held) {
        if (!held.Form)
            m_ViewerLoad.Remove(held.Messages, held.Bytes);
        return !held.Form;
    });
    while (!m_Viewers.empty() && !m_ViewerLoad.Admits(count, bytes))
    {
        const TViewer& oldest = m_Viewers.front();
        m_ViewerLoad.Remove(oldest.Messages, oldest.Bytes);
        oldest.Form->close();
        m_Viewers.pop_front();
    }

    auto* viewer = new TSyslogForm(this, std::move(messages));
    viewer->setWindowTitle(IpText(address));
    m_Viewers.push_back({viewer, count, bytes});
    m_ViewerLoad.Add(count, bytes);
    return viewer;
}

void TSyslogFrame::ScheduleUpdate()
{
    if (!m_UpdateTimer.IsRunning())
        m_UpdateTimer.StartOnce(UpdateDelay);
}

void TSyslogFrame::ShowStore()
{
    const int64_t gone = m_Store.Dropped() - std::exchange(m_ListDropped, m_Store.Dropped());
    m_ListView->RemoveFirst(int(std::min<int64_t>(gone, m_ListView->RowCount())));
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
    const TSyslogListNode* message = MessageOf(index);
    if (!message)
        return;
    TSyslogForm* viewer = NewViewer(message->Address);
    viewer->SelectEvent(message->EventId);
    viewer->show();
}
