// The window that shows one device's messages as they were when it was opened. It deletes itself when closed.
#pragma once

#include "tools/syslog/Message.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Ui
{
class TRecordList;
}

class TSyslogForm : public QDialog
{
public:
    // The last message is selected.
    TSyslogForm(QWidget* owner, Syslog::TMessageList messages);

    void SelectEvent(int64_t eventId);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateList();
    void Step(int rows);
    void EventOnCopyClick();
    void EventOnLogListSelectItem();

    const Syslog::TMessageList m_Messages;
    Ui::TRecordList* m_LogList = nullptr;
    // One for each column before the message's.
    std::array<QLineEdit*, 6> m_Details{};
    QPlainTextEdit* m_Memo;
    QPushButton* m_Prev;
    QPushButton* m_Next;
    QPushButton* m_Copy;
};
