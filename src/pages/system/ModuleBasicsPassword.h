// The "Admin Password" page, which gives every selected device a new user name and password.
#pragma once

#include "pages/NativePage.h"

class TModuleBasicsPassword final : public TNativePage
{
public:
    TModuleBasicsPassword();

private:
    void Fill(const Intp::TDevice*) override;
    void EventOnTextChange();
    void EventOnApplyClick();

    Ui::TTextEdit* m_Username;
    Ui::TTextEdit* m_Password;
    Ui::TTextEdit* m_Confirm;
    QPushButton* m_Apply = ApplyButton([this] { EventOnApplyClick(); });
};
