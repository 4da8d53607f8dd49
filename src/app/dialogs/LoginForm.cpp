#include "app/dialogs/LoginForm.h"

#include "ui/Layout.h"

#include <QLayout>

using namespace Ui;

namespace
{

constexpr int CredentialBytes = 16;

} // namespace

TLoginForm::TLoginForm(QWidget* parent)
    : QDialog(parent), m_Username(new TTextEdit(CredentialBytes)), m_Password(new TPasswordEdit(CredentialBytes))
{
    QPushButton* login = Button("&Login", TPicture::Login, [this] { accept(); });
    login->setEnabled(false);
    connect(m_Username, &QLineEdit::textChanged, login,
            [login](const QString& user) { login->setEnabled(!user.isEmpty()); });

    setWindowTitle("Login");
    Column{
        Form{{"&Username:", Wide(m_Username)}, {"&Password:", Wide(m_Password)}},
        Buttons{login, Button("&Cancel", TPicture::Cancel, [this] { reject(); })},
    }
        .Fill(this);
    login->setDefault(true);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

bool TLoginForm::Prompt(std::string& user, std::string& password)
{
    m_Username->setFocus();
    m_Username->selectAll();
    if (exec() != Accepted)
        return false;
    user = m_Username->Bytes();
    password = m_Password->Bytes();
    return true;
}
