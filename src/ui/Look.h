// The program's look.
#pragma once

namespace Ui
{

// Sets the application's style, palette and icon. Call it before the first widget is made.
void ApplyLook();

} // namespace Ui
