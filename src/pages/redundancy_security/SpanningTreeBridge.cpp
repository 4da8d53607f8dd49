#include "pages/redundancy_security/SpanningTreeBridge.h"

#include "ui/Messages.h"

bool TBridgeSettings::Check() const
{
    const std::pair<bool, const char*> rules[] = {
        {BridgePriorityRange.Holds(Priority), "Bridge priority out of range"},
        {Priority % BridgePriorityRange.Step == 0, "Bridge priority must be multiple of 4096"},
        {MaxAgeRange.Holds(MaxAge), "Bridge max age out of range"},
        {HelloTimeRange.Holds(HelloTime), "Hello time out of range"},
        {ForwardDelayRange.Holds(ForwardDelay), "Bridge forward delay out of range"},
        {2 * (ForwardDelay - 1) >= MaxAge, "2*(Forward Delay Time-1) should greater than or queal to Max Age"},
        {MaxAge >= 2 * (HelloTime + 1), "Max Age should be greater than or equal to 2*(Hello Time + 1)"}};
    for (const auto& [holds, message] : rules)
        if (!holds)
        {
            Ui::ShowMessage(message);
            return false;
        }
    return true;
}

void ForbidTyping(QWidget& spinBox)
{
    spinBox.findChild<QLineEdit*>()->setReadOnly(true);
}

Ui::TSpinBox* NewBridgePriorityBox()
{
    Ui::TSpinBox* box = BridgePriorityRange.NewSpinBox(TBridgeSettings().Priority);
    box->setSingleStep(BridgePriorityRange.Step);
    ForbidTyping(*box);
    return box;
}

void TBridgeFields::Show(const TBridgeSettings& settings) const
{
    if (std::min(settings.Priority, BridgePriorityRange.Maximum) % BridgePriorityRange.Step == 0)
        Priority->SetValue(settings.Priority);
    Age->SetValue(settings.MaxAge);
    Hello->SetValue(settings.HelloTime);
    Delay->SetValue(settings.ForwardDelay);
}

TBridgeSettings TBridgeFields::Read() const
{
    return {Priority->value(), Age->value(), Hello->value(), Delay->value()};
}
