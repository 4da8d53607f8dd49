// The page that shows a device's own event log, newest first, a hundred lines at a time.
#pragma once

#include "pages/NativePage.h"

#include <QPlainTextEdit>

class TModuleMonitorEvent final : public TNativePage
{
public:
    TModuleMonitorEvent();

private:
    void Fill(const Intp::TDevice* device) override;
    void OnLeave() override { Fill(nullptr); }
    void EventOnPagesChange();

    Ui::TComboBox* m_Pages = new Ui::TComboBox({}, [this] { EventOnPagesChange(); });
    QPlainTextEdit* m_Log = new QPlainTextEdit;
    QStringList m_Lines;
};
