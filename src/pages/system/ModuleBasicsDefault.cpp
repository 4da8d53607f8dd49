#include "pages/system/ModuleBasicsDefault.h"

#include "protocol/TypeWord.h"
#include "protocol/sessions/Basics.h"
#include "ui/Layout.h"

using namespace Intp;
using namespace Ui;

TModuleBasicsDefault::TModuleBasicsDefault() : TNativePage("Factory Default")
{
    Column{m_KeepNet, m_KeepAuth, m_Reboot, Stretch{}, Buttons{ApplyButton([this] { EventOnApplyClick(); })}}.Fill(
        this);
}

void TModuleBasicsDefault::Fill(const TDevice* device)
{
    m_KeepNet->setChecked(true);
    m_KeepAuth->setChecked(true);
    m_Reboot->setChecked(false);
    if (device)
        m_KeepAuth->setVisible(!AppliesChangesAtOnce(device->GetType()));
}

void TModuleBasicsDefault::EventOnApplyClick()
{
    ApplySelected<TSessionBasicsDefault>({.KeepAccount = m_KeepAuth->isChecked(),
                                          .KeepAddress = m_KeepNet->isChecked(),
                                          .Reboot = m_Reboot->isChecked()});
}
