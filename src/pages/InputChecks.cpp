#include "pages/InputChecks.h"

#include "ui/Messages.h"

bool CheckNumber(const QString& field, int64_t value, int64_t maximum)
{
    const bool fits = value >= 0 && value <= maximum;
    if (!fits)
        Ui::ShowMessage(QString("%1 must be a number from 0 to %2.").arg(field).arg(maximum));
    return fits;
}

std::optional<int64_t> ReadNumber(const QString& field, const QString& text, int64_t maximum)
{
    bool isNumber = false;
    const int64_t value = text.toLongLong(&isNumber);
    return CheckNumber(field, isNumber ? value : -1, maximum) ? std::optional(value) : std::nullopt;
}

void ShowReadFailure()
{
    Ui::ShowMessage("Retrieve device info failed!");
}
