// A titled row of radio buttons whose items carry codes. It starts with none chosen.
#pragma once

#include "ui/Controls.h"

#include <QButtonGroup>
#include <QGroupBox>

namespace Ui
{

class TRadioGroup : public QGroupBox
{
public:
    TRadioGroup(const QString& title, const TChoices& choices);

    // A code outside the list leaves none chosen.
    void SetCode(int code);
    // -1 while none is chosen.
    int Code() const { return m_Buttons.checkedId(); }
    bool HasChoice() const { return m_Buttons.checkedButton() != nullptr; }

private:
    QButtonGroup m_Buttons;
};

} // namespace Ui
