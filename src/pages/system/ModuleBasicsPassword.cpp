#include "pages/system/ModuleBasicsPassword.h"

#include "protocol/sessions/Basics.h"
#include "ui/Layout.h"

using namespace Intp;
using namespace Ui;

TModuleBasicsPassword::TModuleBasicsPassword()
    : TNativePage("Admin Password"),
      m_Username(new TTextEdit(TAdminAccount::TextSize)),
      m_Password(new TPasswordEdit(TAdminAccount::TextSize)),
      m_Confirm(new TPasswordEdit(TAdminAccount::TextSize))
{
    Column{
        Form{{"New &Username:", m_Username}, {"New &Password:", m_Password}, {"&Confirm Password:", m_Confirm}},
        Stretch{},
        Buttons{m_Apply},
    }
        .Fill(this);
    for (TTextEdit* edit : {m_Username, m_Password, m_Confirm})
        connect(edit, &QLineEdit::textChanged, this, [this] { EventOnTextChange(); });
}

void TModuleBasicsPassword::Fill(const TDevice*)
{
    for (TTextEdit* edit : {m_Username, m_Password, m_Confirm})
        edit->SetBytes({});
    EventOnTextChange();
}

void TModuleBasicsPassword::EventOnTextChange()
{
    m_Apply->setEnabled(!m_Username->text().isEmpty() && !m_Password->text().isEmpty() &&
                        m_Confirm->text() == m_Password->text());
}

void TModuleBasicsPassword::EventOnApplyClick()
{
    ApplySelected<TSessionBasicsPassword>({.User = m_Username->Bytes(), .Password = m_Password->Bytes()});
}
