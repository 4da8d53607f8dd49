#include "ui/RadioGroup.h"

#include "ui/Layout.h"

namespace Ui
{

TRadioGroup::TRadioGroup(const QString& title, const TChoices& choices) : QGroupBox(title)
{
    Row row;
    for (const TChoice& choice : choices)
    {
        QRadioButton* button = RadioButton(choice.Text);
        m_Buttons.addButton(button, choice.Code);
        row.Add(button);
    }
    row.Fill(this);
}

void TRadioGroup::SetCode(int code)
{
    // An exclusive group would not let go of its checked button.
    m_Buttons.setExclusive(false);
    for (QAbstractButton* button : m_Buttons.buttons())
        button->setChecked(m_Buttons.id(button) == code);
    m_Buttons.setExclusive(true);
}

} // namespace Ui
