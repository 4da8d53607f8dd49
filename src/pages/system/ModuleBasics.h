// The login list at the root of the page trees: logs all selected devices in with one name and password, or out.
#pragma once

#include "pages/NativePage.h"
#include "ui/Table.h"

class TModuleBasics final : public TNativePage, private Intp::TWizard
{
public:
    TModuleBasics();

private:
    void Fill(const Intp::TDevice* device) override;
    void OnResult(const Intp::TResult& result) override;

    void EventOnUsernameChange();
    void EventOnLoginClick();
    void EventOnLogoutClick();
    void ClearPictures();

    QLineEdit* m_Username = new QLineEdit;
    QLineEdit* m_Password = new QLineEdit;
    QPushButton* m_Login = Ui::Button("&Login", Ui::TPicture::Login, [this] { EventOnLoginClick(); });
    QPushButton* m_Logout = Ui::Button("Log&out", Ui::TPicture::Logout, [this] { EventOnLogoutClick(); });
    Ui::TTable* m_Devices = new Ui::TTable("Devices", {"IP"});
};
