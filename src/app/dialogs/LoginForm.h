// The dialog that asks for a device's user name and password.
#pragma once

#include "ui/Controls.h"

#include <QDialog>

// The fields keep their contents from one use to the next.
class TLoginForm : public QDialog
{
public:
    explicit TLoginForm(QWidget* parent = nullptr);

    // Shows the dialog modally. Cancelling leaves both texts alone and gives false.
    bool Prompt(std::string& user, std::string& password);

private:
    Ui::TTextEdit* m_Username;
    Ui::TPasswordEdit* m_Password;
};
