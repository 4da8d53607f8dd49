#include "tools/syslog/SyslogForm.h"

#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/RecordList.h"
#include "ui/Text.h"

#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>

using namespace Syslog;
using namespace Ui;

namespace
{

QPushButton* PictureButton(const QString& name, TPicture picture, THandler onClick)
{
    QPushButton* button = Named(name, Button({}, picture, std::move(onClick)));
    button->setToolTip(name);
    button->setAutoDefault(false);
    button->setEnabled(false);
    return button;
}

QLineEdit* DetailField()
{
    auto* field = new QLineEdit;
    field->setReadOnly(true);
    field->setStyleSheet("border: none; background: transparent");
    return field;
}

} // namespace

TSyslogForm::TSyslogForm(QWidget* owner, TMessageList messages)
    : QDialog(owner),
      m_Messages(std::move(messages)),
      m_Memo(new QPlainTextEdit),
      m_Prev(PictureButton("Previous", TPicture::Previous, [this] { Step(-1); })),
      m_Next(PictureButton("Next", TPicture::Next, [this] { Step(+1); })),
      m_Copy(PictureButton("Copy", TPicture::Copy, [this] { EventOnCopyClick(); }))
{
    setAttribute(Qt::WA_DeleteOnClose);
    std::ranges::generate(m_Details, DetailField);
    m_Memo->setReadOnly(true);
    m_Memo->setTabChangesFocus(true);
    CreateList();

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(Column{"&Content:", Growing(m_Memo)}.ToWidget());
    splitter->addWidget(m_LogList);
    splitter->setChildrenCollapsible(false);
    splitter->setSizes({100, 280});

    const auto [eventId, facility, severity, host, date, time] = m_Details;
    auto* log = new QWidget;
    Column{
        Row{
            Form{{"&Date:", date}, {"&Time:", time}, {"&Severity:", severity}},
            Form{{"&Facility:", facility}, {"&Event ID:", eventId}, {"&Host:", host}},
            Column{Row{m_Prev, m_Next, m_Copy}, Stretch{}},
        },
        splitter,
    }
        .Fill(log);
    auto* tabs = new QTabWidget;
    tabs->addTab(log, "Log");
    Column{Growing(tabs), Buttons{Button("&Close", TPicture::Exit, [this] { close(); })}}.Fill(this);
    resize(960, 600);

    m_LogList->GrowTo(int(m_Messages.size()));
    if (!m_Messages.empty())
        m_LogList->SelectRow(m_LogList->RowCount() - 1);
    m_LogList->setFocus();
}

void TSyslogForm::CreateList()
{
    const TMessageList& all = m_Messages;
    m_LogList = new TRecordList(
        "Messages",
        {
            {"Event ID", "00000", [&all](int i) { return QString::number(all[i].EventId); },
             [&all](int i) { return all[i].EventId; }},
            {"Facility", GetFacilityName(1), [&all](int i) { return GetFacilityName(all[i].Facility); },
             [&all](int i) { return int64_t{all[i].Facility}; }},
            {"Severity", "Informational", [&all](int i) { return GetSeverityName(all[i].Severity); },
             [&all](int i) { return int64_t{all[i].Severity}; }},
            {"Host", "000.000.000.000", [&all](int i) { return IpText(all[i].Address); },
             [&all](int i) { return int64_t{all[i].Address}; }},
            {"Date", "May 00", [&all](int i) { return QLocale().toString(all[i].ReceiveTime.date(), "MMM d"); },
             [&all](int i) { return int64_t{all[i].ReceiveTime.date().toJulianDay()}; }},
            {"Time", TimeText({22, 0}), [&all](int i) { return TimeText(all[i].ReceiveTime.time()); },
             [&all](int i) { return int64_t{all[i].ReceiveTime.time().msecsSinceStartOfDay()}; }},
            {"Message", {}, [&all](int i) { return Isolated(all[i].Message); }},
        });
    m_LogList->PictureOf = [&all](int i) { return SeverityPicture(all[i].Severity); };
    m_LogList->OnSelectionChanged = m_LogList->OnSorted = [this] { EventOnLogListSelectItem(); };
}

void TSyslogForm::SelectEvent(int64_t eventId)
{
    for (int row = m_LogList->RowCount() - 1; row >= 0; --row)
        if (m_Messages[m_LogList->RecordAt(row)].EventId == eventId)
            return m_LogList->SelectRow(row);
}

void TSyslogForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_LogList->scrollTo(m_LogList->currentIndex());
}

void TSyslogForm::Step(int rows)
{
    const auto selected = m_LogList->SelectedRow();
    if (const int target = selected ? *selected + rows : 0; target >= 0 && target < m_LogList->RowCount())
        m_LogList->SelectRow(target);
}

void TSyslogForm::EventOnCopyClick()
{
    m_Memo->selectAll();
    m_Memo->copy();
}

void TSyslogForm::EventOnLogListSelectItem()
{
    const auto row = m_LogList->SelectedRow();
    if (!row)
        return;
    const int record = m_LogList->RecordAt(*row);
    for (size_t column = 0; column < m_Details.size(); ++column)
    {
        m_Details[column]->setText(m_LogList->TextOf(record, int(column)));
        m_Details[column]->setCursorPosition(0);
    }
    m_Memo->setPlainText(m_Messages[record].Message);
    m_Prev->setEnabled(*row > 0);
    m_Next->setEnabled(*row + 1 < m_LogList->RowCount());
    m_Copy->setEnabled(true);
}
