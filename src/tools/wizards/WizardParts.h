// The pieces that the wizard centre and the wizards are built from.
#pragma once

#include "ui/Controls.h"
#include "ui/Layout.h"

namespace Wizards
{

inline constexpr char CentreName[] = "Wizards";
inline constexpr char GroupIpName[] = "Group IP Setting";
inline constexpr char GroupFirmwareName[] = "Group Firmware Update";
inline constexpr char GroupRingName[] = "Group Kavrin Setting";

// The large picture beside the title, above a rule.
Ui::TItem Header(const QString& title, const QString& subtitle = {});
QWidget* Rule();
// What a step asks of the operator.
QLabel* Instruction(const QString& text);
// A small button without a caption; the name is its tool tip, and what a screen reader speaks.
QPushButton* PictureButton(const QString& name, Ui::TPicture picture, Ui::THandler onClick);

} // namespace Wizards
