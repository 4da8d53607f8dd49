// The bridge settings that RSTP and MSTP have in common: their ranges, their checks and their fields.
#pragma once

#include "ui/Controls.h"

struct TSettingRange
{
    int Minimum;
    int Maximum;
    int Step = 1;

    bool Holds(int value) const { return value >= Minimum && value <= Maximum; }
    // "(6 - 40)"
    QString Hint() const { return QString("(%1 - %2)").arg(Minimum).arg(Maximum); }
    Ui::TSpinBox* NewSpinBox(int value) const { return new Ui::TSpinBox(Minimum, Maximum, value); }
};

constexpr TSettingRange BridgePriorityRange{0, 61440, 4096};
constexpr TSettingRange MaxAgeRange{6, 40};
constexpr TSettingRange HelloTimeRange{1, 10};
constexpr TSettingRange ForwardDelayRange{4, 30};

struct TBridgeSettings
{
    int Priority = 32768;
    int MaxAge = 20; // the three times are in seconds
    int HelloTime = 2;
    int ForwardDelay = 15;

    // Tells the operator the first rule that is broken.
    bool Check() const;
};

// Leaves the arrows as the only way to change the value.
void ForbidTyping(QWidget& spinBox);
Ui::TSpinBox* NewBridgePriorityBox();

// The page lays the fields out, and so owns them.
struct TBridgeFields
{
    // A priority between two steps leaves the last accepted one in its box.
    void Show(const TBridgeSettings& settings) const;
    TBridgeSettings Read() const;

    Ui::TSpinBox* const Priority = NewBridgePriorityBox();
    Ui::TSpinBox* const Age = MaxAgeRange.NewSpinBox(TBridgeSettings().MaxAge);
    Ui::TSpinBox* const Hello = HelloTimeRange.NewSpinBox(TBridgeSettings().HelloTime);
    Ui::TSpinBox* const Delay = ForwardDelayRange.NewSpinBox(TBridgeSettings().ForwardDelay);
};
