// The page that chooses which system and link events a device reports by syslog and by e-mail.
#pragma once

#include "pages/NativePage.h"
#include "ui/EditTable.h"

class TModuleWarningEvent final : public TNativePage
{
public:
    TModuleWarningEvent();

    // The system events to list, as bits of Intp::TWarningEvents. Apply switches the reports of all others off.
    void SetEventKinds(uint32_t kinds) { m_EventKinds = kinds; }

private:
    Ui::TEditTable* NewList(const QString& name, const QString& firstTitle, const Ui::TChoices& choices);
    void Fill(const Intp::TDevice* device) override;
    void EventOnApplyClick();

    uint32_t m_EventKinds = 0;
    // A column can be edited only while the device has its channel switched on.
    bool m_SyslogOffered = false;
    bool m_SmtpOffered = false;
    Ui::TEditTable* m_SysList;
    Ui::TEditTable* m_PortList;
    QPushButton* m_Apply = ApplyButton([this] { EventOnApplyClick(); });
};
