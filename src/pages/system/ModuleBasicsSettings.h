// The "Switch Setting" page: a device's identity, its four descriptive texts and its location alert.
#pragma once

#include "pages/NativePage.h"

class TModuleBasicsSettings final : public TNativePage
{
public:
    TModuleBasicsSettings();

private:
    void Fill(const Intp::TDevice* device) override;
    void EventOnApplyClick();

    QLabel* m_Type = Ui::Heading();
    Ui::TTextEdit* m_Name;
    Ui::TTextEdit* m_Location;
    Ui::TTextEdit* m_Contact;
    Ui::TTextEdit* m_Desc;
    QLabel* m_OID = Ui::Label();
    QLabel* m_MAC = Ui::Label();
    QLabel* m_FVer = Ui::Label();
    QLabel* m_KVer = Ui::Label();
    QLabel* m_HVer = Ui::Label();
    QLabel* m_AlertState = Ui::Label();
    QWidget* m_AlertButtons;

    // The name is shown with its character references resolved. Unless it is edited, it goes back as it came.
    std::string m_NameAsShown;
    std::string m_NameAsRead;
};
