// The "Factory Default" page, which resets the configuration of every selected device.
#pragma once

#include "pages/NativePage.h"

class TModuleBasicsDefault final : public TNativePage
{
public:
    TModuleBasicsDefault();

private:
    void Fill(const Intp::TDevice* device) override;
    void EventOnApplyClick();

    QCheckBox* m_KeepNet = Ui::CheckBox("Keep Current IP &Address Settings");
    QCheckBox* m_KeepAuth = Ui::CheckBox("Keep Current &Username and Password");
    QCheckBox* m_Reboot = Ui::CheckBox("&Reboot");
};
