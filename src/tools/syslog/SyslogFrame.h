// The "Syslog Events" page: lists the store's messages, saves them, and opens the viewer for one sender's.
#pragma once

#include "pages/Module.h"
#include "tools/syslog/Store.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class TSyslogForm;

namespace Ui
{
class TRecordList;
}

class TSyslogFrame : public QWidget, public TModule, public Syslog::TSyslogServer
{
public:
    // The settings are shown as they are now, and changed in place. The capacity is the store's, and that of the open
    // log windows together.
    explicit TSyslogFrame(TSyslogSettings& settings, Syslog::TCapacity capacity = {});

    Syslog::TStore& Store() { return m_Store; }

    QString GetName() const override { return "Syslog Events"; }
    QWidget* GetControl() override { return this; }
    // Any code makes the page follow the "Syslog Server" setting, which decides only what is shown.
    void Notify(Intp::TDevice* device, uint16_t code, uint16_t param) override;
    bool Leave(bool force) override;
    int Refresh(bool) override { return 0; }

    Syslog::TSenderSummary GetSummary(uint32_t address) const override { return m_Store.GetSummary(address); }
    void OpenViewer(uint32_t address) override;

private:
    struct TViewer
    {
        QPointer<TSyslogForm> Form;
        size_t Messages = 0;
        size_t Bytes = 0;
    };

    void CreateList();
    // Null for a record whose message has left the store while the list still shows it.
    const Syslog::TSyslogListNode* MessageOf(int record) const;
    QWidget* CreatePanel();
    // Each log window holds copies of its messages, so the oldest windows close when a new one would pass the
    // capacity.
    TSyslogForm* NewViewer(uint32_t address);
    void ScheduleUpdate();
    void ShowStore();
    bool Save();
    void EventOnClearClick();
    void EventOnListViewDblClick(int index);

    TSyslogSettings& m_Settings;
    Syslog::TStore m_Store;
    Intp::TTimer m_UpdateTimer{[this] { ShowStore(); }};
    // The store's count of dropped messages when the list last let go of them.
    int64_t m_ListDropped = 0;
    // The log windows opened here, oldest first.
    std::deque<TViewer> m_Viewers;
    Syslog::TLoad m_ViewerLoad;

    Ui::TRecordList* m_ListView = nullptr;
    QLabel* m_Num;
    QLabel* m_DisabledNote;
    QWidget* m_Panel = nullptr;
};
